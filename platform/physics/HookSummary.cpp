/*
 * Joins the hook masks of an object's components with OR and keeps the result, returning it
 * without a walk while the object, component count and last component are the same.
 */
#include "platform/physics/HookSummary.h"

#include "platform/scene/ComponentType.h"
#include "platform/scene/GameObject.h"

namespace Engine
{

uint32_t HookSummary::Of(const GameObject& object)
{
    const auto& components = object.Components();
    const Component* last = components.empty() ? nullptr : components.back().get();
    if (m_object == &object && m_count == components.size() && m_last == last)
        return m_hooks;
    m_object = &object;
    m_count = components.size();
    m_last = last;
    m_hooks = 0;
    // A component with no type adds no bits.
    for (const auto& component : components)
        if (const ComponentType* type = component->Type())
            m_hooks |= type->hookMask;
    return m_hooks;
}

} // namespace Engine
