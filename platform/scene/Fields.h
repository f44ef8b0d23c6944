#pragma once
// Field reflection. A component (or a nested record) lists its authored fields in
// `void Reflect(Engine::Fields& fields)`, by name and by reference; a Fields implementation then
// reads them from authored data, writes them out, or copies them. The same list serves loading
// scenes and templates, copying objects in Instantiate, and tools.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine
{

class Fields;
template <class T> struct AssetRef;

// Names of an enumeration's members, for enums stored by name. Specialise EnumNames<E> with a
// static `Table()` returning the members, or give the enum a free function
// `EnumEntries(E)` found by argument-dependent lookup.
struct EnumEntry
{
    const char* name;
    int64_t value;
};

struct EnumTable
{
    const EnumEntry* entries = nullptr;
    size_t count = 0;

    const char* NameOf(int64_t value) const;
    std::optional<int64_t> ValueOf(std::string_view name) const;
};

template <class E> struct EnumNames; // specialise: static EnumTable Table();

// A reference to another object, type-erased: the id of the target plus a check that an object
// is of the field's type.
struct ObjectField
{
    ObjectId* id;
    bool (*accepts)(Object*);
    const char* typeName;
};

// A reference to an asset by path (a template, a settings asset, a controller).
struct AssetField
{
    std::string* path;
    ObjectId* id; // the loaded asset's root object or settings object
    bool (*accepts)(Object*);
    const char* typeName;
};

// Access to a list field for implementations: its size, resizing, and a visit of one element
// as an unnamed field.
struct ListField
{
    std::function<size_t()> size;
    std::function<void(size_t)> resize;
    std::function<void(Fields&, size_t)> element;
};

class Fields
{
public:
    virtual ~Fields() = default;

    // True when values flow into the object (loading, copying into a new object).
    virtual bool IsReading() const = 0;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int32_t& value) = 0;
    virtual void Field(std::string_view name, int64_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Vector4& value) = 0;
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void EnumField(std::string_view name, int64_t& value, const EnumTable& table) = 0;
    virtual void ReferenceField(std::string_view name, ObjectField field) = 0;
    virtual void AssetReferenceField(std::string_view name, AssetField field) = 0;
    virtual void ListOf(std::string_view name, const ListField& list) = 0;
    virtual void Record(std::string_view name, const std::function<void(Fields&)>& reflect) = 0;

    // While reading: whether the data gives a value for `name` (a field it leaves out keeps its
    // value), so that a field type can tell "not given" from "given as the default". Writers
    // and copies answer false.
    virtual bool Provides(std::string_view name)
    {
        (void)name;
        return false;
    }
    // A reflected type refuses what it read for `name` (a target that lacks a method, say); a
    // reader reports the problem as it reports its own, naming the field. Writers ignore it.
    virtual void Refuse(std::string_view name, const std::string& problem)
    {
        (void)name;
        (void)problem;
    }

    // Enumerations, stored by member name.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value)
    {
        int64_t raw = static_cast<int64_t>(value);
        EnumField(name, raw, EnumNames<E>::Table());
        if (IsReading())
            value = static_cast<E>(raw);
    }

    // References to objects of the same file (or to live objects when copying).
    template <class T> void Field(std::string_view name, Ref<T>& ref)
    {
        ObjectId id = ref.Id();
        ReferenceField(name, ObjectField{&id, &Accepts<T>, typeid(T).name()});
        if (IsReading())
            ref = Ref<T>::FromId(id);
    }

    // Nested records: any type with a member `void Reflect(Fields&)`.
    template <class R>
    requires requires(R& r, Fields& f) { r.Reflect(f); }
    void Field(std::string_view name, R& record)
    {
        Record(name, [&record](Fields& f) { record.Reflect(f); });
    }

    // References to assets by path.
    template <class T> void Field(std::string_view name, AssetRef<T>& ref) { ref.ReflectAs(*this, name); }

    // Field types that reflect themselves under their name, in whatever shape they need (event
    // bindings are a list of records). They give `ReflectAs(Fields&, name)` and no Reflect.
    template <class F>
    requires requires(F& f, Fields& fields, std::string_view n) { f.ReflectAs(fields, n); }
    void Field(std::string_view name, F& field) { field.ReflectAs(*this, name); }

    template <class T> void Field(std::string_view name, std::vector<T>& list)
    {
        ListField access{
            [&list] { return list.size(); },
            [&list](size_t n) { list.resize(n); },
            [&list](Fields& f, size_t i) { ElementField(f, list[i]); },
        };
        ListOf(name, access);
    }

    template <class T> static bool Accepts(Object* object) { return dynamic_cast<T*>(object) != nullptr; }

private:
    template <class T> static void ElementField(Fields& f, T& element)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // std::vector<bool> hands out proxies; lists of flags are not supported.
            static_assert(!std::is_same_v<T, bool>, "use std::vector<int32_t> for a list of flags");
        }
        else
        {
            f.Field(std::string_view{}, element);
        }
    }
};

// A typed asset reference: the path as authored, and the object once loaded.
template <class T> struct AssetRef
{
    std::string path;
    ObjectId id;

    T* Get() const
    {
        Object* object = ObjectTable::Resolve(id);
        return object ? dynamic_cast<T*>(object) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

    void ReflectAs(Fields& fields, std::string_view name)
    {
        fields.AssetReferenceField(name, AssetField{&path, &id, &Fields::Accepts<T>, typeid(T).name()});
    }
};

} // namespace Engine
