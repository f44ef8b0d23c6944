#pragma once
// Random points inside collider volumes, drawn from the shared random stream.

#include "platform/core/MathTypes.h"
#include "platform/physics/Bounds.h"

namespace Engine
{
class SphereCollider;
}

namespace MWGameplay
{

class ColliderExtension
{
public:
    // A uniform point in the ball of the sphere's radius times its object's local x scale,
    // around the object's position (the collider's centre offset is not applied).
    static Engine::Vector3 RandomPointInSphere(const Engine::SphereCollider& col);
    // A point whose coordinates are each uniform between the box's minimum and maximum, both
    // included.
    static Engine::Vector3 RandomPointInBounds(const Engine::Bounds& bounds);
};

} // namespace MWGameplay
