#pragma once
// A hostile unit of one of three sizes.
//
//   (none)  until the game starts or a spawner places it.
//   SEARCH  stands; targets the driven tank, else the nearest soldier, and moves on. With the
//           squad gone and no tank driven the stage is won: it tells the game manager and
//           wanders off to a random map point.
//   MOVE    walks the navigation mesh to the target's node until it is within attack range.
//   ATTACK  stands and hits: each attack animation deals its damage when it ends, and only if
//           the target still exists. Out of range it moves again.
//   DEAD    killed: a ragdoll and a death effect are left, and the enemy goes back to its pool.
//
// A target that is gone (destroyed soldier, exploded tank) sends it back to SEARCH. The enemy
// is in the game manager's list while its object is active. Taken from its pool again, it
// starts a new life at full health that knows nothing of the old one (target, pending attack,
// state). Dying twice does nothing the second time.
//
// The attack range is the square root of the authored one and is compared with squared
// distances, so the reach is the authored value's fourth root (see EnemyData).

#include "framework/gameplay/StateMachine/StateMachine.h"
#include "game/Common/GameEnums.h"
#include "game/Enemies/EnemyData.h"
#include "game/Squad/IDamageable.h"
#include "game/Squad/IEnemyTarget.h"
#include "platform/core/MathTypes.h"
#include "platform/events/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Engine
{
class Collider;
class NavMeshAgent;
class Transform;
} // namespace Engine
class EnemyAnimationHandler;
class Ragdoll;

class Enemy : public Engine::Behaviour, public IDamageable
{
public:
    using EnemyState = GameEnums::EnemyState;
    using DeathType = GameEnums::DeathType;
    using EnemyType = GameEnums::EnemyType;

    // The strength of the blast that throws an exploded enemy's ragdoll.
    static constexpr float EXPLOSION_FORCE = 100.0f;

    // Sent once per death, as the enemy dies (before it goes back to its pool): what counts kills
    // listens here.
    static inline Engine::Event<> Killed{Engine::EventScope::STATIC};

    void Reflect(Engine::Fields& fields) override;

    // Takes the data's numbers: navigation speed and turn rate, attack range (its square root),
    // damage, health, ragdoll and type.
    void Init();
    // A new life after a spawner placed it: full health, searching.
    void OnSpawned();
    void OnGameStarted();

    // With the squad gone and no tank driven: heads for a random map point and returns true.
    bool CheckWin();
    // The soldier with the smallest squared distance; of equals, the later one in the squad.
    // The enemy a collider belongs to: on the collider's object, above it, or on its body's
    // object; null for anything else.
    static Enemy* Of(Engine::Collider* collider);
    IEnemyTarget* GetNearestTarget() const;
    void AttackOnPlayer();
    bool IsAlive() const;

    // IDamageable
    void SufferDamage(int32_t damage) override;
    // `character` is the node whose position centres an EXPLODED blast (the enemy's own when
    // null). A death type outside the enumeration is an error and changes nothing.
    void Die(DeathType deathType, Engine::Transform* character);

    void SpawnRagdoll();
    void SpawnCrushedRagdoll();
    void SpawnExplosionRagdoll(const Engine::Vector3& explosionPosition);
    void PlayDeathPFX();

    EnemyState CurrentState() const { return m_currentState; }
    EnemyType GetEnemyType() const { return m_enemyType; }
    int32_t Health() const { return m_health; }
    int32_t AttackDamage() const { return m_attackDamage; }
    // The stored range: the square root of the authored one.
    float AttackRange() const { return m_attackRange; }
    bool IsAttacking() const { return m_isAttacking; }
    IEnemyTarget* Target() const;
    const EnemyData* Data() const { return m_enemyData.Get(); }
    const MWGameplay::StateMachine& GetStateMachine() const { return m_stateMachine; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegisterStates();
    void OnEnter_SEARCH();
    void OnUpdate_SEARCH();
    void OnEnter_MOVE();
    void OnUpdate_MOVE();
    void OnEnter_ATTACK();
    void OnUpdate_ATTACK();

    // Remembers the target and its node and heads for it; false (nothing changed) when the
    // target has no node.
    bool ChaseTarget(IEnemyTarget* target);
    void ForgetTarget();
    // The cached node while both it and the target exist.
    Engine::Transform* TargetNode() const;
    float SqrDistanceTo(const Engine::Transform& node) const;
    // A copy of the ragdoll template at the enemy's pose; null (error logged) without one.
    Ragdoll* PlaceRagdoll();
    void FinishAttack();

    // Authored
    Engine::AssetRef<EnemyData> m_enemyData;

    // Run time
    Engine::Ref<IEnemyTarget> m_enemyTarget;
    Engine::Ref<Engine::Transform> m_enemyTransform;
    MWGameplay::StateMachine m_stateMachine{EnemyState::COUNT};
    Engine::Ref<Engine::NavMeshAgent> m_navMeshAgent;
    Engine::Ref<EnemyAnimationHandler> m_enemyAnimationHandler;
    EnemyType m_enemyType = EnemyType::SMALL;
    Engine::AssetRef<Ragdoll> m_ragdoll;
    float m_attackRange = 0.0f;
    int32_t m_health = EnemyData::DEFAULT_HEALTH;
    int32_t m_attackDamage = EnemyData::DEFAULT_ATTACK_DAMAGE;
    bool m_isAttacking = false;
    EnemyState m_currentState = EnemyState::IDLE;
    bool m_isDying = false; // from Die until the enemy is switched off
    bool m_reportedNoMapPoint = false;
};
