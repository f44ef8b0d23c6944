/*
 * Ties a collision shape's registration in PhysicsWorld to its component's life: enabling adds the
 * collider and disabling removes it, while OnDestroy and the destructor remove it only if
 * m_placement says it is still registered. Changes to the trigger flag or the dimensions refresh a
 * registered collider at once; on an unregistered one they are only stored.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsLookup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

Collider::Collider() = default;

Collider::~Collider()
{
    // Teardown always runs OnDisable first; this only guards against a Bullet object outliving
    // its owner if that ever changes.
    if (m_placement != Placement::NONE)
        PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    // Reading goes through a copy so that SetIsTrigger can compare old and new; written straight
    // into m_isTrigger, a change would never refresh the registered collider.
    bool trigger = m_isTrigger;
    fields.Field("m_isTrigger", trigger);
    if (fields.IsReading())
        SetIsTrigger(trigger);
}

void Collider::SetIsTrigger(bool trigger)
{
    if (m_isTrigger == trigger)
        return;
    m_isTrigger = trigger;
    if (m_placement != Placement::NONE)
        PhysicsWorld::Get().RefreshCollider(*this);
}

int32_t Collider::Layer() const
{
    return GetGameObject() ? GetGameObject()->Layer() : 0;
}

bool Collider::IsInWorld() const
{
    return m_placement == Placement::STANDALONE || m_placement == Placement::ATTACHED;
}

Bounds Collider::GetBounds() const
{
    if (!m_shape)
        return Bounds{GetTransform()->Position(), Vector3{}};
    btVector3 min;
    btVector3 max;
    m_shape->getAabb(PhysicsLookup::WorldTransformOf(*this), min, max);
    Vector3 lo = BulletConvert::FromBullet(min);
    Vector3 hi = BulletConvert::FromBullet(max);
    // Bounds takes a centre and half extents: corners at 1 and 5 on an axis give centre 3 and
    // extent 2.
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::string Collider::Describe() const
{
    return std::string(KindName()) + " on '" + (GetGameObject() ? GetGameObject()->Name() : "?") + "'";
}

void Collider::OnEnable()
{
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable()
{
    PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::OnDestroy()
{
    if (m_placement != Placement::NONE)
        PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::ShapeChanged()
{
    m_shapeDirty = true;
    if (m_placement != Placement::NONE)
        PhysicsWorld::Get().RefreshCollider(*this);
}

} // namespace Engine
