/*
 * Forwards to the other collider for its object and Transform, giving null when no collider is
 * set.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace Engine
{

GameObject* Collision::GetGameObject() const
{
    return collider ? collider->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const
{
    return collider ? collider->GetTransform() : nullptr;
}

} // namespace Engine
