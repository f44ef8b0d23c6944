/*
 * Lets a field reader or writer walk the bindings as a list of records, and calls them in stored
 * order when the event fires.
 */
#include "platform/assets/EventBindings.h"

#include "platform/scene/Fields.h"

namespace Engine
{

void EventBindingList::ReflectAs(Fields& fields, std::string_view name)
{
    ListField access{
        [this] { return m_bindings.size(); },
        [this](size_t count) { m_bindings.resize(count); },
        [this](Fields& list, size_t index)
        {
            // m_eventArgument goes along so each binding can check its method.
            list.Record(std::string_view{}, [this, index](Fields& record)
                        { m_bindings[index].Reflect(record, m_eventArgument); });
        },
    };
    fields.ListOf(name, access);
}

void EventBindingList::InvokeWith(const BindingValue& value) const
{
    for (const EventBinding& binding : m_bindings)
        binding.Invoke(value);
}

} // namespace Engine
