#pragma once
// The scene's one keeper of recycled objects: a pool per kind of shot, enemy and death effect,
// the nodes under which idle objects wait and ragdolls are placed, and the map points that
// enemies with nothing to attack walk to.
//
//   pool              template            idle under         made up front   grows
//   bullets           m_bulletPrefab      m_bulletParent     20              yes
//   tank shells       m_tankBulletPrefab  m_bulletParent     5               yes
//   small enemies     m_smallEnemy        m_enemyParent      0               yes
//   large enemies     m_largeEnemy        m_enemyParent      0               yes
//   giant enemies     m_giantEnemy        m_enemyParent      0               yes
//   death effects     m_deathPFX          m_deathPFXParent   10              yes
//
// The pools are made when the instance is set up, in that order; a home node left empty is the
// manager's own node. The map points are a copy of m_randomMapPointsPrefab at the origin, made
// on the first update (or on the first request for a point, if that comes sooner), in the
// manager's scene. Spawners pre-warm the enemy pools with the numbers they will need, so that
// no enemy is created in the middle of a fight.
//
// An enemy type outside SMALL, LARGE and GIANT is an "enemyType" out-of-range error: it is
// logged, and nothing is taken or returned.

#include "framework/core/Utils/MonoSingleton.h"
#include "framework/gameplay/Pools/Pool.h"
#include "game/Common/GameEnums.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine
class Bullet;
class Enemy;
class MapPoint;
class TankBullet;

class PoolManager : public MWCore::Utils::MonoSingleton<PoolManager>
{
public:
    using EnemyType = GameEnums::EnemyType;

    static constexpr int32_t BULLETS_UP_FRONT = 20;
    static constexpr int32_t TANK_BULLETS_UP_FRONT = 5;
    static constexpr int32_t DEATH_PFX_UP_FRONT = 10;

    void Reflect(Engine::Fields& fields) override;

    Engine::Transform* RagdollParent() const;
    MWGameplay::Pool<Engine::ParticleSystem>& DeathPfxPool() { return m_deathPFXPool; }
    MWGameplay::Pool<Bullet>& BulletPool() { return m_bulletPool; }
    MWGameplay::Pool<TankBullet>& TankBulletPool() { return m_tankBulletPool; }

    // An enemy of that type, switched on under the enemy node; null for a type out of range.
    Enemy* GetEnemyFromPool(EnemyType enemyType);
    void ReturnEnemyToPool(Enemy* enemy, EnemyType enemyType);
    void ReturnBulletToPool(Bullet* bullet);
    void ReturnTankBulletToPool(TankBullet* bullet);
    void ReturnPFXtoPool(Engine::ParticleSystem* pfx);
    // Makes idle enemies of that type until at least `count` wait in its pool.
    void Prewarm(EnemyType enemyType, int32_t count);
    // Everything a fight with `count` enemies of that type makes: the enemies, their ragdolls (up
    // to the ragdoll cap) and the death effects, so that kills during play copy nothing.
    void PrewarmFight(EnemyType enemyType, int32_t count);
    // The template the pool of that type copies; null for a type out of range or no template.
    Enemy* EnemyTemplate(EnemyType enemyType) const;

    // One of the map points, each as likely; null (error logged) when there are none.
    MapPoint* ReturnRandomMapPoint();
    const std::vector<Engine::Ref<MapPoint>>& RandomMapPoints();

protected:
    void Init() override;
    void Start() override;

private:
    // The pool of that type, or null (error logged, naming the operation) for a type out of range.
    MWGameplay::Pool<Enemy>* EnemyPool(EnemyType enemyType, const char* operation);
    Engine::Transform* HomeOr(const Engine::Ref<Engine::Transform>& node) const;
    void CheckDeathEffect() const;
    void CreateMapPoints();

    // Authored
    Engine::AssetRef<Bullet> m_bulletPrefab;
    Engine::AssetRef<TankBullet> m_tankBulletPrefab;
    Engine::AssetRef<Engine::ParticleSystem> m_deathPFX;
    Engine::AssetRef<Enemy> m_smallEnemy;
    Engine::AssetRef<Enemy> m_largeEnemy;
    Engine::AssetRef<Enemy> m_giantEnemy;
    Engine::Ref<Engine::Transform> m_bulletParent;
    Engine::Ref<Engine::Transform> m_enemyParent;
    Engine::Ref<Engine::Transform> m_ragdollParent;
    Engine::Ref<Engine::Transform> m_deathPFXParent;
    Engine::AssetRef<Engine::GameObject> m_randomMapPointsPrefab;

    // Run time
    std::vector<Engine::Ref<MapPoint>> m_randomMapPoints;
    MWGameplay::Pool<Engine::ParticleSystem> m_deathPFXPool;
    int64_t m_fightEnemies = 0; // every enemy the pre-warmed fights will bring
    MWGameplay::Pool<Enemy> m_smallEnemiesPool;
    MWGameplay::Pool<Enemy> m_largeEnemiesPool;
    MWGameplay::Pool<Enemy> m_giantEnemiesPool;
    MWGameplay::Pool<Bullet> m_bulletPool;
    MWGameplay::Pool<TankBullet> m_tankBulletPool;
    bool m_mapPointsCreated = false;
};
