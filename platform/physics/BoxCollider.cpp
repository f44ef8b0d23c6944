/*
 * Keeps a box's size and turns it into a cached Bullet shape on request. Loaded values pass
 * through the same setter as code changes, so both get the finite check and report only real
 * changes.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Log.h"
#include "platform/core/FiniteCheck.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeCache.h"
#include "platform/scene/Fields.h"

namespace Engine
{

void BoxCollider::Reflect(Fields& fields)
{
    CenteredCollider::Reflect(fields);
    Vector3 size = m_size;
    fields.Field("m_size", size);
    if (fields.IsReading())
    {
        SetSize(size);
    }
}

void BoxCollider::SetSize(const Vector3& size)
{
    if (!IsFinite(size))
    {
        Log::Error(Describe() + ": m_size must be finite; the change was refused");
        return;
    }
    if (size == m_size)
        return;
    m_size = size;
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool)
{
    // The cache takes half sizes: 4 becomes 2, and a zero axis is raised to MIN_DIMENSION.
    Vector3 half = glm::max(glm::abs(m_size * scale) * 0.5f, Vector3(PhysicsWorld::MIN_DIMENSION));
    return ShapeCache::Box(half);
}

} // namespace Engine
