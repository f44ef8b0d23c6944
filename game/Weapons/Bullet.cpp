/*
 * Runs a pooled bullet's flight from switching on to going back. OnEnable stops the body and sets
 * the return time, so SetDirectionVelocity has to come after the bullet is switched on, or its
 * velocity is lost. The flight ends in Update when the time is up or in OnCollisionEnter on a
 * damageable target, and both go through ReturnToPool.
 */
#include "game/Weapons/Bullet.h"

#include "game/Pools/PoolManager.h"
#include "game/Squad/IDamageable.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <limits>

namespace
{
// Infinity is later than any clock reading, so Update needs no separate test for a cancelled
// return.
constexpr double NO_RETURN = std::numeric_limits<double>::infinity();

// The damageable thing a contact reached: on the collider's object or above it, up to the
// object of the body the collider moves with.
IDamageable* DamageableOf(const Engine::Collision& collision)
{
    Engine::GameObject* touched = collision.GetGameObject();
    if (!touched)
        return nullptr;
    const Engine::Transform* last = collision.rigidbody ? collision.rigidbody->GetTransform() : nullptr;
    for (Engine::Transform* node = touched->GetTransform(); node; node = node->Parent())
    {
        if (auto* damageable = node->GetGameObject()->GetComponent<IDamageable>())
            return damageable;
        // The body's own object is still searched before the walk stops. Without a body, just the
        // touched object is searched, so the walk does not climb into the scene around it.
        if (node == last || !last)
            break;
    }
    return nullptr;
}
} // namespace

void Bullet::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_rigidbody", m_rigidbody);
    fields.Field("m_trailPFX", m_trailPFX);
}

void Bullet::Awake()
{
    // A body assigned in the authored data is kept; the lookup fills in a missing one.
    if (!m_rigidbody)
        m_rigidbody = GetGameObject()->GetComponent<Engine::Rigidbody>();
}

void Bullet::OnEnable()
{
    // Nothing of an earlier flight carries over; the body keeps its velocities while switched off.
    StopBody();
    // Switched on at 10.0, the bullet goes back in the first Update at or after 13.0.
    m_returnTime = Engine::Time::ElapsedPrecise() + RETURN_DELAY_SECONDS;
}

void Bullet::Update()
{
    if (Engine::Time::ElapsedPrecise() >= m_returnTime)
        ReturnToPool();
}

Engine::Rigidbody* Bullet::Body() const
{
    return m_rigidbody.Get();
}

bool Bullet::IsReturnPending() const
{
    return m_returnTime != NO_RETURN;
}

void Bullet::SetDirectionVelocity(const Engine::Vector3& dir, float bulletSpeed, int32_t damage)
{
    // The length of dir scales the speed: (0, 0, 2) at speed 10 flies at 20.
    const Engine::Vector3 direction = dir == Engine::Vec3::ZERO ? GetTransform()->Forward() : dir;
    if (Engine::Rigidbody* body = m_rigidbody.Get())
        body->SetVelocity(direction * bulletSpeed);
    m_damage = damage;
}

void Bullet::OnHit(Engine::Transform*) {}

void Bullet::OnCollisionEnter(const Engine::Collision& collision)
{
    // A shot spent earlier in the same step (it touched two enemies at once) hurts nobody else.
    if (!GetGameObject()->ActiveSelf())
        return;
    IDamageable* target = DamageableOf(collision);
    if (!target)
        return;
    // IDamageable need not be a component, so the cast can give null, and an override of OnHit
    // must accept a null transform.
    auto* targetComponent = dynamic_cast<Engine::Component*>(target);
    OnHit(targetComponent ? targetComponent->GetTransform() : nullptr);
    target->SufferDamage(m_damage);
    ReturnToPool();
}

void Bullet::ReturnToPool()
{
    if (!PrepareReturn())
        return;
    if (HasPools())
        PoolManager::Instance()->ReturnBulletToPool(this);
    else
        GetGameObject()->SetActive(false);
}

bool Bullet::PrepareReturn()
{
    m_returnTime = NO_RETURN;
    StopBody();
    // False for a bullet already switched off, which stops ReturnToPool from handing it to the
    // pool twice.
    return GetGameObject()->ActiveSelf();
}

bool Bullet::HasPools()
{
    return PoolManager::Exist();
}

void Bullet::StopBody()
{
    if (Engine::Rigidbody* body = m_rigidbody.Get())
    {
        body->SetVelocity(Engine::Vec3::ZERO);
        body->SetAngularVelocity(Engine::Vec3::ZERO);
    }
}
