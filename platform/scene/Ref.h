#pragma once
// Ref<T>: a handle to an engine object that reads null once the object is destroyed (or renewed
// by a pool). It is the only kind of reference that may be kept beyond the length of a call.
// T may be an interface that an object implements; then the lookup uses dynamic_cast.

#include "platform/scene/Object.h"

#include <cassert>
#include <cstddef>
#include <type_traits>

namespace Engine
{

template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_id(IdOf(target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    static Ref FromId(ObjectId id) { return Ref(id); }

    T* Get() const
    {
        Object* object = ObjectTable::Resolve(m_id);
        if (!object)
            return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }
    T* operator->() const
    {
        T* target = Get();
        assert(target && "dereferencing a null or destroyed Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    // Two handles are equal when they were taken from the same object at the same generation.
    // A dead handle equals nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_id == b.m_id; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    explicit Ref(ObjectId id) : m_id(id) {}

    static ObjectId IdOf(T* target)
    {
        if (!target)
            return {};
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<Object*>(target)->GetObjectId();
        else
        {
            auto* object = dynamic_cast<Object*>(target);
            return object ? object->GetObjectId() : ObjectId{};
        }
    }

    ObjectId m_id;
};

// Checked down-cast of a handle: null if the target is gone or not a T.
template <class T, class U> Ref<T> RefCast(const Ref<U>& from)
{
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}

} // namespace Engine
