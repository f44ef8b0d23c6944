/*
 * Finds the Transform of the collider hit, or null without one.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace Engine
{

Transform* RaycastHit::GetTransform() const
{
    return collider ? collider->GetTransform() : nullptr;
}

} // namespace Engine
