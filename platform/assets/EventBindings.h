#pragma once
// An authored event: the list of calls (EventBinding) that designers attach to a button's
// click, a contact, a timer or a forwarded event, written as a JSON array under the field's
// name. EventBindings<> passes nothing; EventBindings<A> passes one argument of type A (bool,
// int32_t, float, std::string, or a pointer to an engine object) to the methods that take one
// and have no constant of their own.
//
// Invoke calls the bindings in order, each on its live target (enabled or not); a target
// destroyed since is skipped. An exception from a method stops the calls and reaches the
// caller. Invoking allocates nothing.

#include "platform/assets/EventBinding.h"

#include <string_view>
#include <vector>

namespace Engine
{

class EventBindingList
{
public:
    size_t Count() const { return m_bindings.size(); }
    bool Empty() const { return m_bindings.empty(); }
    const EventBinding& At(size_t index) const { return m_bindings.at(index); }

    // Reflection as a list field (see Fields::Field for types with ReflectAs).
    void ReflectAs(Fields& fields, std::string_view name);

protected:
    explicit EventBindingList(BindingArgumentKind eventArgument) : m_eventArgument(eventArgument) {}

    void InvokeWith(const BindingValue& value) const;

private:
    BindingArgumentKind m_eventArgument;
    std::vector<EventBinding> m_bindings;
};

template <class... Args> class EventBindings final : public EventBindingList
{
    static_assert(sizeof...(Args) <= 1, "an authored event passes at most one argument");

public:
    EventBindings() : EventBindingList(EventArgument()) {}

    void Invoke(const Args&... args) const { InvokeWith(BindingValue::Of(Upcast(args)...)); }

private:
    static constexpr BindingArgumentKind EventArgument()
    {
        if constexpr (sizeof...(Args) == 0)
            return BindingArgumentKind::NONE;
        else
            return BindingDetail::KindOf<Args...>();
    }

    // Object pointers travel as Object*; everything else as it is.
    template <class A> static decltype(auto) Upcast(const A& value)
    {
        if constexpr (std::is_pointer_v<A>)
            return static_cast<Object*>(const_cast<std::remove_cv_t<std::remove_pointer_t<A>>*>(value));
        else
            return (value);
    }
};

} // namespace Engine
