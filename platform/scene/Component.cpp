/*
 * Finds a component's Transform through its owner, giving null while no owner is set.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace Engine
{

Component::~Component() = default;

Transform* Component::GetTransform() const
{
    return m_gameObject ? m_gameObject->GetTransform() : nullptr;
}

void Component::Reflect(Fields&) {}

} // namespace Engine
