#include "platform/physics/SphereCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/FiniteCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeCache.h"
#include "platform/scene/Fields.h"

namespace Engine
{

void SphereCollider::Reflect(Fields& fields)
{
    Collider::Reflect(fields);
    Vector3 center = m_center;
    float radius = m_radius;
    fields.Field("m_center", center);
    fields.Field("m_radius", radius);
    if (fields.IsReading())
    {
        SetCenter(center);
        SetRadius(radius);
    }
}

void SphereCollider::SetCenter(const Vector3& center)
{
    if (!IsFinite(center))
    {
        Log::Error(Describe() + ": m_center must be finite; the change was refused");
        return;
    }
    if (center == m_center)
        return;
    m_center = center;
    ShapeChanged();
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
    float radius = std::abs(m_radius) * std::max(s.x, std::max(s.y, s.z));
    return ShapeCache::Sphere(std::max(radius, PhysicsWorld::MIN_DIMENSION));
}

} // namespace Engine
