/*
 * Keeps a sphere collider's radius finite and turns it, with the scale, into a shared shape from
 * ShapeCache; SetRadius calls ShapeChanged only when the value really differs.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Log.h"
#include "platform/core/FiniteCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeCache.h"
#include "platform/scene/Fields.h"

namespace Engine
{

void SphereCollider::Reflect(Fields& fields)
{
    CenteredCollider::Reflect(fields);
    // Reading fills a copy, so that loaded values also pass SetRadius's check.
    float radius = m_radius;
    fields.Field("m_radius", radius);
    if (fields.IsReading())
    {
        SetRadius(radius);
    }
}

void SphereCollider::SetRadius(float radius)
{
    if (!std::isfinite(radius))
    {
        Log::Error(Describe() + ": m_radius must be finite; the change was refused");
        return;
    }
    if (radius == m_radius)
        return;
    m_radius = radius;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool)
{
    Vector3 s = glm::abs(scale);
    // A radius of 0.5 under scale (1, -3, 2) gives 1.5.
    float radius = std::abs(m_radius) * std::max(s.x, std::max(s.y, s.z));
    return ShapeCache::Sphere(std::max(radius, PhysicsWorld::MIN_DIMENSION));
}

} // namespace Engine
