/*
 * Adds an area blast to the bullet it derives from. A hit gathers the enemy colliders in a sphere
 * around the shell, kills each living enemy found and spawns one effect per kill. Returning goes
 * to the shell pool, or merely switches the object off when there are no pools.
 */
#include "game/Tank/TankBullet.h"

#include "game/Config/ConfigParams.h"
#include "game/Config/Layers.h"
#include "game/Enemies/Enemy.h"
#include "game/Pools/PoolManager.h"
#include "platform/core/Quat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

void TankBullet::Reflect(Engine::Fields& fields)
{
    Bullet::Reflect(fields);
    fields.Field("m_bulletExplosionPFX", m_bulletExplosionPFX);
}

void TankBullet::Awake()
{
    Bullet::Awake();
    // Replaces the default radius once, at creation; a later SetRadius call stays in force.
    m_radius = ConfigParams::Instance().m_tankExplosionRadius;
}

void TankBullet::OnHit(Engine::Transform*)
{
    // The sphere is centred on the shell itself, so the transform of whatever was hit is not used.
    m_overlaps.clear();
    Engine::Physics::OverlapSphere(GetTransform()->Position(), m_radius, m_overlaps, Layers::ENEMY_MASK);
    for (Engine::Collider* collider : m_overlaps)
    {
        Enemy* enemy = Enemy::Of(collider);
        // Another collider of an enemy already blown up by this blast.
        if (!enemy || !enemy->IsAlive())
            continue;
        enemy->Die(GameEnums::DeathType::EXPLODED, enemy->GetTransform());
        ShowBlast();
    }
    // The list keeps its capacity for the next blast but no raw collider pointers, which could
    // dangle by then.
    m_overlaps.clear();
}

void TankBullet::ShowBlast()
{
    Engine::ParticleSystem* original = m_bulletExplosionPFX.Get();
    if (!original)
        return;
    Engine::GameObject* copy =
        Engine::Instantiate(original->GetGameObject(), GetTransform()->Position(), Engine::Quat::IDENTITY);
    Engine::ParticleSystem* blast = copy ? copy->GetComponent<Engine::ParticleSystem>() : nullptr;
    if (!blast)
        return;
    // Each copy goes when its particles are gone, whatever the template says.
    blast->Settings().stopAction = Engine::ParticleStopAction::DESTROY;
    blast->Play();
}

void TankBullet::ReturnToPool()
{
    // A false answer means there is nothing to give back, which keeps a shell from being returned
    // twice.
    if (!PrepareReturn())
        return;
    if (HasPools())
        PoolManager::Instance()->ReturnTankBulletToPool(this);
    else
        GetGameObject()->SetActive(false);
}

Engine::ParticleSystem* TankBullet::BulletExplosionPFX() const
{
    return m_bulletExplosionPFX.Get();
}
