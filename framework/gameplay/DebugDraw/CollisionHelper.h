#pragma once
// Overlap checks over placed objects, for spawning things where nothing else stands.

#include <vector>

namespace Engine
{
class GameObject;
}

class CollisionHelper
{
public:
    // Whether `target`'s collider penetrates the collider of any other object of the list that
    // lies nearer than `distance` (centre to centre). A target without a collider counts as
    // overlapping; objects without a collider, and objects whose collider is a concave mesh
    // (logged), are skipped.
    static bool DoesIntersectWithOtherSpawnedObjects(const Engine::GameObject* target,
                                                     const std::vector<Engine::GameObject*>& objects,
                                                     float distance);
};
