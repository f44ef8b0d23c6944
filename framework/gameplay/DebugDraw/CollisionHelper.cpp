/*
 * Answers whether a target's collider overlaps any object in a list, running the cheap centre
 * distance test before the costly penetration test. The first hit ends the search.
 */
#include "framework/gameplay/DebugDraw/CollisionHelper.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderPenetration.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(const Engine::GameObject* target,
                                                           const std::vector<Engine::GameObject*>& objects,
                                                           float distance)
{
    // A null target takes the same path as one without a collider and reports an overlap, so a
    // caller does not spawn something that cannot be checked.
    const Engine::Collider* targetCollider = target ? target->GetComponent<Engine::Collider>() : nullptr;
    if (!targetCollider)
        return true;
    const Engine::Vector3 centre = target->GetTransform()->Position();
    const float reach = distance * distance;
    for (const Engine::GameObject* other : objects)
    {
        if (!other || other == target)
            continue;
        const Engine::Vector3 offset = other->GetTransform()->Position() - centre;
        // Both sides are squared, which avoids a square root. With distance 2 the reach is 4: an
        // offset of (1, 0, 1) gives 2 and is tested, while an object exactly 2 away gives 4 and is
        // skipped.
        if (!(glm::dot(offset, offset) < reach))
            continue;
        const Engine::Collider* collider = other->GetComponent<Engine::Collider>();
        if (!collider)
            continue;
        if (const auto* mesh = dynamic_cast<const Engine::MeshCollider*>(collider); mesh && !mesh->Convex())
        {
            Engine::Log::Message("Overlapping will happen. " + other->Name() +
                                 " needs a convex mesh collider");
            continue;
        }
        if (Engine::ColliderPenetration::ComputePenetration(*targetCollider, *collider))
            return true;
    }
    return false;
}
