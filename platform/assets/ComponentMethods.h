#pragma once
// Methods that authored data may call on a component by name: the targets of event bindings
// (a button's on-click list, contact and timer actions). A component class registers each
// method it offers, `void()` or taking one bool, int, float, string or object pointer, through
// ComponentRegistry::RegisterMethod. A class also offers the methods of the base class it is
// linked to with ComponentRegistry::RegisterBase (otherwise each class registers its own).
//
// Registering a name again for the same class replaces the entry, so that registration
// functions may run more than once. Entries never move once made: a resolved binding keeps a
// pointer to its entry.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine
{

// The parameter a bound method takes, and the argument an event passes.
enum class BindingArgumentKind : int32_t
{
    NONE = 0,
    BOOL = 1,
    INT = 2,
    FLOAT = 3,
    STRING = 4,
    OBJECT = 5,
};

const char* BindingArgumentKindName(BindingArgumentKind kind);

// One call's argument, whichever kind it is. It points at the caller's string and object, and
// lives for the length of the call.
struct BindingValue
{
    bool flag = false;
    int32_t integer = 0;
    float number = 0.0f;
    const std::string* text = nullptr;
    Object* object = nullptr;

    static BindingValue Of() { return {}; }
    static BindingValue Of(bool value) { return BindingValue{value, 0, 0.0f, nullptr, nullptr}; }
    static BindingValue Of(int32_t value) { return BindingValue{false, value, 0.0f, nullptr, nullptr}; }
    static BindingValue Of(float value) { return BindingValue{false, 0, value, nullptr, nullptr}; }
    static BindingValue Of(const std::string& value) { return BindingValue{false, 0, 0.0f, &value, nullptr}; }
    static BindingValue Of(Object* value) { return BindingValue{false, 0, 0.0f, nullptr, value}; }
};

struct ComponentMethod
{
    std::string name;
    BindingArgumentKind parameter = BindingArgumentKind::NONE;
    // For an object parameter: whether an object fits it, and its type for messages.
    bool (*acceptsObject)(Object*) = nullptr;
    const char* objectTypeName = nullptr;
    std::function<void(Component&, const BindingValue&)> call;
};

namespace BindingDetail
{
template <class Arg> constexpr BindingArgumentKind KindOf()
{
    using Plain = std::remove_cvref_t<Arg>;
    if constexpr (std::is_same_v<Plain, bool>)
        return BindingArgumentKind::BOOL;
    else if constexpr (std::is_same_v<Plain, int32_t>)
        return BindingArgumentKind::INT;
    else if constexpr (std::is_same_v<Plain, float>)
        return BindingArgumentKind::FLOAT;
    else if constexpr (std::is_same_v<Plain, std::string>)
        return BindingArgumentKind::STRING;
    else
    {
        static_assert(std::is_pointer_v<Plain> &&
                          std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<Plain>>>,
                      "a bound method takes nothing, or one bool, int32_t, float, std::string or "
                      "pointer to an engine object");
        return BindingArgumentKind::OBJECT;
    }
}

// The object an event passes, fitted to the parameter: itself, its owner (a component passed to
// a GameObject parameter), or its first component of the type (a GameObject passed to a
// component parameter); null when none fits.
template <class U> U* FitObject(Object* object)
{
    if (!object)
        return nullptr;
    if (U* exact = dynamic_cast<U*>(object))
        return exact;
    if constexpr (std::is_same_v<U, GameObject>)
    {
        if (auto* component = dynamic_cast<Component*>(object))
            return component->GetGameObject();
    }
    else if constexpr (std::is_base_of_v<Component, U>)
    {
        if (auto* owner = dynamic_cast<GameObject*>(object))
            return owner->GetComponent<U>();
    }
    return nullptr;
}

template <class Arg> decltype(auto) ArgumentFrom(const BindingValue& value)
{
    using Plain = std::remove_cvref_t<Arg>;
    if constexpr (std::is_same_v<Plain, bool>)
        return value.flag;
    else if constexpr (std::is_same_v<Plain, int32_t>)
        return value.integer;
    else if constexpr (std::is_same_v<Plain, float>)
        return value.number;
    else if constexpr (std::is_same_v<Plain, std::string>)
    {
        static const std::string EMPTY;
        return value.text ? *value.text : EMPTY;
    }
    else
        return FitObject<std::remove_cv_t<std::remove_pointer_t<Plain>>>(value.object);
}

template <class M> struct MethodTraits;
template <class C> struct MethodTraits<void (C::*)()>
{
    using Class = C;
    static constexpr bool TAKES_ARGUMENT = false;
};
template <class C> struct MethodTraits<void (C::*)() const> : MethodTraits<void (C::*)()>
{
};
template <class C, class A> struct MethodTraits<void (C::*)(A)>
{
    using Class = C;
    using Argument = A;
    static constexpr bool TAKES_ARGUMENT = true;
};
template <class C, class A> struct MethodTraits<void (C::*)(A) const> : MethodTraits<void (C::*)(A)>
{
};
} // namespace BindingDetail

class ComponentMethods
{
public:
    // Adds (or replaces) `name` on T; M is a `void` member function of T or of a base of T.
    template <class T, class M> static bool Register(std::string name, M method)
    {
        using Traits = BindingDetail::MethodTraits<M>;
        static_assert(std::is_base_of_v<Component, T>, "methods are bound on components");
        static_assert(std::is_base_of_v<typename Traits::Class, T>, "the method must be T's or a base's");
        ComponentMethod entry;
        entry.name = std::move(name);
        if constexpr (Traits::TAKES_ARGUMENT)
        {
            using Arg = typename Traits::Argument;
            // A string by value would be copied on every call.
            static_assert(!std::is_same_v<Arg, std::string>, "take the string as const std::string&");
            entry.parameter = BindingDetail::KindOf<Arg>();
            if constexpr (BindingDetail::KindOf<Arg>() == BindingArgumentKind::OBJECT)
            {
                using Target = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<Arg>>>;
                entry.acceptsObject = [](Object* object) { return dynamic_cast<Target*>(object) != nullptr; };
                entry.objectTypeName = typeid(Target).name();
            }
            entry.call = [method](Component& target, const BindingValue& value)
            { (static_cast<T&>(target).*method)(BindingDetail::ArgumentFrom<Arg>(value)); };
        }
        else
        {
            entry.call = [method](Component& target, const BindingValue&)
            { (static_cast<T&>(target).*method)(); };
        }
        return Add(typeid(T), std::move(entry));
    }

    // Derived also offers Base's methods (and those Base inherits in turn).
    template <class Derived, class Base> static void RegisterBase()
    {
        static_assert(std::is_base_of_v<Base, Derived> && !std::is_same_v<Base, Derived>,
                      "Base must be a proper base class of Derived");
        static_assert(std::is_base_of_v<Component, Base>, "methods are bound on components");
        SetBase(typeid(Derived), typeid(Base));
    }

    // The method `name` of the component's class or of the bases linked to it; null if none.
    static const ComponentMethod* Find(const Component& component, std::string_view name);
    // Every method name the component's class offers, for messages.
    static std::vector<std::string> NamesFor(const Component& component);

private:
    static bool Add(const std::type_info& type, ComponentMethod entry);
    static void SetBase(const std::type_info& derived, const std::type_info& base);
};

} // namespace Engine
