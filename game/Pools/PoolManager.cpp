/*
 * Routes requests to one pool per kind of object: enemies are sorted by type in EnemyPool, while
 * shots and effects go straight to their pools. Init builds the pools, so taking, returning and
 * pre-warming have to come after it. PrewarmFight goes beyond the enemy pools to ragdolls and
 * death effects, and adds up its enemies across calls in m_fightEnemies. Map points follow their
 * own path: they are copied once, by Start or by an earlier request, with m_mapPointsCreated as
 * the guard.
 */
#include "game/Pools/PoolManager.h"

#include "game/Common/GameEnums.h"
#include "game/Enemies/Enemy.h"
#include "game/Enemies/EnemyData.h"
#include "game/Enemies/Ragdoll.h"
#include "game/Enemies/RagdollPool.h"
#include "game/Pools/MapPoint.h"
#include "game/Pools/PFXReturnToPool.h"
#include "game/Tank/TankBullet.h"
#include "game/Weapons/Bullet.h"
#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/core/Random.h"
#include "platform/core/Vec3.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <string>

void PoolManager::Reflect(Engine::Fields& fields)
{
    MonoSingleton::Reflect(fields);
    fields.Field("m_bulletPrefab", m_bulletPrefab);
    fields.Field("m_tankBulletPrefab", m_tankBulletPrefab);
    fields.Field("m_deathPFX", m_deathPFX);
    fields.Field("m_smallEnemy", m_smallEnemy);
    fields.Field("m_largeEnemy", m_largeEnemy);
    fields.Field("m_giantEnemy", m_giantEnemy);
    fields.Field("m_bulletParent", m_bulletParent);
    fields.Field("m_enemyParent", m_enemyParent);
    fields.Field("m_ragdollParent", m_ragdollParent);
    fields.Field("m_deathPFXParent", m_deathPFXParent);
    fields.Field("m_randomMapPointsPrefab", m_randomMapPointsPrefab);
}

void PoolManager::Init()
{
    using MWGameplay::Pool;
    Engine::Transform* bulletHome = HomeOr(m_bulletParent);
    Engine::Transform* enemyHome = HomeOr(m_enemyParent);
    m_bulletPool = Pool<Bullet>(true, m_bulletPrefab.Get(), BULLETS_UP_FRONT, bulletHome);
    m_tankBulletPool = Pool<TankBullet>(true, m_tankBulletPrefab.Get(), TANK_BULLETS_UP_FRONT, bulletHome);
    m_smallEnemiesPool = Pool<Enemy>(true, m_smallEnemy.Get(), 0, enemyHome);
    m_largeEnemiesPool = Pool<Enemy>(true, m_largeEnemy.Get(), 0, enemyHome);
    m_giantEnemiesPool = Pool<Enemy>(true, m_giantEnemy.Get(), 0, enemyHome);
    // This only logs: the pool below is built from the same template whatever the check finds.
    CheckDeathEffect();
    m_deathPFXPool =
        Pool<Engine::ParticleSystem>(true, m_deathPFX.Get(), DEATH_PFX_UP_FRONT, HomeOr(m_deathPFXParent));
}

void PoolManager::Start()
{
    if (!m_mapPointsCreated)
        CreateMapPoints();
}

Engine::Transform* PoolManager::HomeOr(const Engine::Ref<Engine::Transform>& node) const
{
    Engine::Transform* home = node.Get();
    return home ? home : GetTransform();
}

// An effect that never stops would never come back, and its pool would grow by one per death.
void PoolManager::CheckDeathEffect() const
{
    const Engine::ParticleSystem* effect = m_deathPFX.Get();
    if (!effect)
        return;
    const std::string name = "PoolManager: the death effect '" + effect->GetGameObject()->Name() + "'";
    const Engine::ParticleSettings& settings = effect->Settings();
    // The three checks do not exclude each other, so a template with several problems has them all
    // logged in one go.
    if (settings.looping)
        Engine::Log::Error(name + " loops, so it never stops and never goes back to its pool");
    if (settings.stopAction == Engine::ParticleStopAction::DESTROY)
        Engine::Log::Error(name + " destroys itself when it stops, so its pool loses it");
    if (!effect->GetGameObject()->GetComponent<PFXReturnToPool>())
        Engine::Log::Error(name + " has no PFXReturnToPool, so it never goes back to its pool");
}

// Unlike the pools' home nodes, an empty ragdoll node is not replaced by the manager's own: the
// caller gets null.
Engine::Transform* PoolManager::RagdollParent() const
{
    return m_ragdollParent.Get();
}

// ---- Enemies ------------------------------------------------------------------------------------

Enemy* PoolManager::EnemyTemplate(EnemyType enemyType) const
{
    switch (enemyType)
    {
    case EnemyType::SMALL:
        return m_smallEnemy.Get();
    case EnemyType::LARGE:
        return m_largeEnemy.Get();
    case EnemyType::GIANT:
        return m_giantEnemy.Get();
    }
    // Reached by a number cast to the enum that matches no case. Nothing is logged here, in
    // contrast to EnemyPool.
    return nullptr;
}

// The operation serves only the log text: an unknown value 99 passed to Prewarm is logged as
// "PoolManager: Prewarm: enemyType 99 is out of range (SMALL, LARGE or GIANT)".
MWGameplay::Pool<Enemy>* PoolManager::EnemyPool(EnemyType enemyType, const char* operation)
{
    switch (enemyType)
    {
    case EnemyType::SMALL:
        return &m_smallEnemiesPool;
    case EnemyType::LARGE:
        return &m_largeEnemiesPool;
    case EnemyType::GIANT:
        return &m_giantEnemiesPool;
    }
    Engine::Log::Error(std::string("PoolManager: ") + operation + ": enemyType " +
                       std::to_string(static_cast<int32_t>(enemyType)) +
                       " is out of range (SMALL, LARGE or GIANT)");
    return nullptr;
}

Enemy* PoolManager::GetEnemyFromPool(EnemyType enemyType)
{
    MWGameplay::Pool<Enemy>* pool = EnemyPool(enemyType, "GetEnemyFromPool");
    return pool ? pool->GetElement() : nullptr;
}

// The type must be the one the enemy was taken with. It alone picks the pool, and the enemy is not
// asked, so another type would put it among enemies of the wrong kind.
void PoolManager::ReturnEnemyToPool(Enemy* enemy, EnemyType enemyType)
{
    if (MWGameplay::Pool<Enemy>* pool = EnemyPool(enemyType, "ReturnEnemyToPool"))
        pool->ReturnElement(enemy);
}

void PoolManager::Prewarm(EnemyType enemyType, int32_t count)
{
    if (MWGameplay::Pool<Enemy>* pool = EnemyPool(enemyType, "Prewarm"))
        pool->Prewarm(count);
}

// Call it once per fight, since each call adds its count to the running total that sizes the death
// effect pool. A negative count adds nothing to that total.
void PoolManager::PrewarmFight(EnemyType enemyType, int32_t count)
{
    Prewarm(enemyType, count);
    const Enemy* model = EnemyTemplate(enemyType);
    const EnemyData* data = model ? model->Data() : nullptr;
    // An enemy type without a ragdoll stops here: its enemies are already pre-warmed, but no
    // bodies or effects are made and its count stays out of the total.
    if (!data || !data->m_ragdoll.Get())
        return;
    RagdollPool* ragdolls = RagdollPool::For(RagdollParent());
    ragdolls->Prewarm(data->m_ragdoll.Get(), count);
    // Bodies and death effects come and go together, so as many effects play at once as bodies
    // of every type lie at most, or as there are enemies in all the fights if that is fewer.
    m_fightEnemies += std::max<int64_t>(count, 0);
    // Multiplied in 64 bits, so that a large cap per type does not overflow.
    const int64_t bodies = int64_t{ragdolls->MaxPerType()} * GameEnums::ENEMY_TYPE_COUNT;
    // With a cap of 10 bodies per type and 3 types the ceiling is 30: a first fight of 12 asks for
    // 12 effects, and a second of 25 brings the total to 37, so 30 are asked for.
    m_deathPFXPool.Prewarm(static_cast<int32_t>(std::min(m_fightEnemies, bodies)));
}

// ---- Shots and effects --------------------------------------------------------------------------

void PoolManager::ReturnBulletToPool(Bullet* bullet)
{
    m_bulletPool.ReturnElement(bullet);
}

void PoolManager::ReturnTankBulletToPool(TankBullet* bullet)
{
    m_tankBulletPool.ReturnElement(bullet);
}

// PFXReturnToPool calls this when the effect stops, which is why CheckDeathEffect looks for that
// component on the template.
void PoolManager::ReturnPFXtoPool(Engine::ParticleSystem* pfx)
{
    m_deathPFXPool.ReturnElement(pfx);
}

// ---- Map points ---------------------------------------------------------------------------------

void PoolManager::CreateMapPoints()
{
    // Set before anything can fail, so that a missing prefab is logged here once and not tried
    // again at every request.
    m_mapPointsCreated = true;
    Engine::GameObject* prefab = m_randomMapPointsPrefab.Get();
    if (!prefab)
    {
        Engine::Log::Error("PoolManager on '" + GetGameObject()->Name() +
                           "': no m_randomMapPointsPrefab, so enemies have no map point to walk to");
        return;
    }
    Engine::GameObject* copy = Engine::Instantiate(prefab, Engine::Vec3::ZERO, Engine::Quat::IDENTITY);
    if (!copy)
        return;
    // With the manager, so that the points go when its stage goes.
    Engine::World::Get().MoveToScene(copy, GetGameObject()->GetScene());
    std::vector<MapPoint*> points;
    copy->GetComponentsInChildren(points);
    // The raw pointers found in the copy are kept as Ref handles, since the list outlives this
    // call.
    m_randomMapPoints.assign(points.begin(), points.end());
    if (m_randomMapPoints.empty())
        Engine::Log::Error("PoolManager: the map points '" + prefab->Name() +
                           "' hold no MapPoint, so enemies have no map point to walk to");
}

const std::vector<Engine::Ref<MapPoint>>& PoolManager::RandomMapPoints()
{
    // A request may come before Start has run. The flag set by this call then keeps Start from
    // making a second copy.
    if (!m_mapPointsCreated)
        CreateMapPoints();
    return m_randomMapPoints;
}

MapPoint* PoolManager::ReturnRandomMapPoint()
{
    const std::vector<Engine::Ref<MapPoint>>& points = RandomMapPoints();
    // Checked before the draw, because an empty list has no valid index.
    if (points.empty())
    {
        Engine::Log::Error("PoolManager: ReturnRandomMapPoint: there are no map points");
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: with 4 points the index runs from 0 to 3, and 4
    // would lie past the end.
    const auto index = Engine::Random::Range(0, static_cast<int32_t>(points.size()));
    return points[static_cast<size_t>(index)].Get();
}
