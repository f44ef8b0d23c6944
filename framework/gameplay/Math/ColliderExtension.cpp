#include "framework/gameplay/Math/ColliderExtension.h"

#include "platform/core/Random.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"

namespace MWGameplay
{

Engine::Vector3 ColliderExtension::RandomPointInSphere(const Engine::SphereCollider& col)
{
    const Engine::Transform* transform = col.GetTransform();
    return transform->Position() +
           Engine::Random::InsideUnitSphere() * col.Radius() * transform->LocalScale().x;
}

Engine::Vector3 ColliderExtension::RandomPointInBounds(const Engine::Bounds& bounds)
{
    const Engine::Vector3 min = bounds.Min();
    const Engine::Vector3 max = bounds.Max();
    // Drawn in x, y, z order so that a seeded stream gives the same point everywhere.
    const float x = Engine::Random::Range(min.x, max.x);
    const float y = Engine::Random::Range(min.y, max.y);
    const float z = Engine::Random::Range(min.z, max.z);
    return Engine::Vector3(x, y, z);
}

} // namespace MWGameplay
