/*
 * Keeps a capsule's radius, height and axis and converts them, with the scale applied, into a
 * cached Bullet shape. Loading goes through the public setters, so a refused value leaves the
 * previous one in place while the other fields still load.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"
#include "platform/core/FiniteCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeCache.h"
#include "platform/scene/Fields.h"

namespace Engine
{

void CapsuleCollider::Reflect(Fields& fields)
{
    CenteredCollider::Reflect(fields);
    float radius = m_radius;
    float height = m_height;
    int32_t direction = m_direction;
    fields.Field("m_radius", radius);
    fields.Field("m_height", height);
    fields.Field("m_direction", direction);
    if (fields.IsReading())
    {
        SetRadius(radius);
        SetHeight(height);
        SetDirection(direction);
    }
}

// Shared by the radius and height setters; returns true only if the value was stored. Negative
// values are accepted here and made positive when the shape is built.
bool CapsuleCollider::SetDimension(float& field, float value, const char* name)
{
    if (!std::isfinite(value))
    {
        Log::Error(Describe() + ": " + name + " must be finite; the change was refused");
        return false;
    }
    if (value == field)
        return false;
    field = value;
    ShapeChanged();
    return true;
}

void CapsuleCollider::SetRadius(float radius)
{
    SetDimension(m_radius, radius, "m_radius");
}

void CapsuleCollider::SetHeight(float height)
{
    SetDimension(m_height, height, "m_height");
}

void CapsuleCollider::SetDirection(int32_t direction)
{
    // The shape builder indexes the scale vector with this value, so it must stay within 0 to 2.
    if (direction < 0 || direction > 2)
    {
        Log::Error(Describe() + ": m_direction " + std::to_string(direction) +
                   " is not an axis (0 X, 1 Y, 2 Z); the change was refused");
        return;
    }
    if (direction == m_direction)
        return;
    m_direction = direction;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool)
{
    Vector3 s = glm::abs(scale);
    float axisScale = s[m_direction];
    // The modulo picks the two axes across the capsule: direction 1 reads 2 and 0.
    float radiusScale = std::max(s[(m_direction + 1) % 3], s[(m_direction + 2) % 3]);
    float radius = std::max(std::abs(m_radius) * radiusScale, PhysicsWorld::MIN_DIMENSION);
    // Bullet's capsule height excludes the caps. Radius 0.5 and height 2 along Y at scale (1, 3,
    // 2) give radius 1 and cylinder 6 - 2 = 4.
    float cylinder = std::max(std::abs(m_height) * axisScale - 2.0f * radius, 0.0f);
    return ShapeCache::Capsule(m_direction, radius, cylinder);
}

} // namespace Engine
