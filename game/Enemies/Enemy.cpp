/*
 * Runs one enemy through a state machine stepped each frame: SEARCH picks a target, MOVE chases
 * it, ATTACK swings at it, and a lost target leads back to SEARCH. The target is held twice, as
 * the interface that takes damage and as the node to walk to; ChaseTarget sets both and
 * ForgetTarget clears both. Damage ends in Die, which leaves a ragdoll and an effect and returns
 * the object to its pool. Since objects are reused, Die clears what belongs to one life and
 * OnSpawned starts the next, while Init reads the data asset in Awake.
 */
#include "game/Enemies/Enemy.h"

#include "framework/gameplay/Events/GameplayEvents.h"
#include "game/Config/ConfigParams.h"
#include "game/Enemies/EnemyAnimationHandler.h"
#include "game/Enemies/Ragdoll.h"
#include "game/Enemies/RagdollPool.h"
#include "game/Flow/GameManager.h"
#include "game/Pools/MapPoint.h"
#include "game/Pools/PoolManager.h"
#include "game/Squad/Player.h"
#include "game/Tank/Tank.h"
#include "platform/core/Log.h"
#include "platform/core/Vec3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
using Function = MWGameplay::StateMachine::Function;
using EnemyState = GameEnums::EnemyState;
using DeathType = GameEnums::DeathType;

void ReturnToPool(Enemy& enemy, GameEnums::EnemyType enemyType)
{
    if (PoolManager* pools = PoolManager::IfExists())
        pools->ReturnEnemyToPool(&enemy, enemyType);
    // Without a pool to take it, it still leaves play.
    Engine::GameObject* owner = enemy.GetGameObject();
    if (owner->ActiveSelf())
        owner->SetActive(false);
}

bool IsDeathType(DeathType deathType)
{
    const auto value = static_cast<int32_t>(deathType);
    // The values are taken to run from DEFAULT to EXPLODED, so a death type added after EXPLODED
    // is refused until this range is widened.
    return value >= static_cast<int32_t>(DeathType::DEFAULT) &&
           value <= static_cast<int32_t>(DeathType::EXPLODED);
}

// A node that is switched off is out of play as much as one that is gone.
bool InPlay(const Engine::Transform* node)
{
    return node && node->GetGameObject()->ActiveInHierarchy();
}
} // namespace

void Enemy::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_enemyData", m_enemyData);
}

// ---- Life cycle ---------------------------------------------------------------------------------

void Enemy::Awake()
{
    Engine::GameObject* owner = GetGameObject();
    m_navMeshAgent = owner->GetComponent<Engine::NavMeshAgent>();
    m_enemyAnimationHandler = owner->GetComponent<EnemyAnimationHandler>();
    // The components must be fetched first, because Init writes the speeds to the agent. The
    // subscription below lasts until OnDestroy, through switching off and on.
    Init();
    GameplayEvents::GameStarted.Subscribe(this, &Enemy::OnGameStarted);
}

void Enemy::OnDestroy()
{
    GameplayEvents::GameStarted.Unsubscribe(this, &Enemy::OnGameStarted);
}

void Enemy::OnEnable()
{
    // Cleared at each switching on, since Die refuses an enemy that is still marked as dying.
    m_isDying = false;
    if (GameManager* manager = GameManager::IfExists())
        manager->RegisterEnemyToList(this);
}

void Enemy::OnDisable()
{
    if (GameManager* manager = GameManager::IfExists())
        manager->RemoveEnemyFromList(this);
}

void Enemy::Start()
{
    RegisterStates();
}

void Enemy::Update()
{
    m_stateMachine.Update();
}

void Enemy::RegisterStates()
{
    // IDLE and DEAD get empty functions; the other three states record themselves in
    // m_currentState on entry.
    m_stateMachine.RegisterState(EnemyState::IDLE, Function{});
    m_stateMachine.RegisterState(EnemyState::SEARCH, Function::Bind<&Enemy::OnEnter_SEARCH>(this),
                                 Function::Bind<&Enemy::OnUpdate_SEARCH>(this));
    m_stateMachine.RegisterState(EnemyState::MOVE, Function::Bind<&Enemy::OnEnter_MOVE>(this),
                                 Function::Bind<&Enemy::OnUpdate_MOVE>(this));
    m_stateMachine.RegisterState(EnemyState::ATTACK, Function::Bind<&Enemy::OnEnter_ATTACK>(this),
                                 Function::Bind<&Enemy::OnUpdate_ATTACK>(this));
    m_stateMachine.RegisterState(EnemyState::DEAD, Function{});
}

void Enemy::Init()
{
    const EnemyData* data = m_enemyData.Get();
    if (!data)
        Engine::Log::Error("Enemy '" + GetGameObject()->Name() +
                           "' has no m_enemyData; it takes the values of a new EnemyData");
    // Without an asset the numbers fall back to the EnemyData defaults, so the enemy still moves
    // and fights. Its ragdoll stays empty, and PlaceRagdoll then leaves no body.
    const float speed = data ? data->m_speed : EnemyData::DEFAULT_SPEED;
    const float rotationSpeed = data ? data->m_rotationSpeed : EnemyData::DEFAULT_ROTATION_SPEED;
    if (Engine::NavMeshAgent* agent = m_navMeshAgent.Get())
    {
        agent->SetSpeed(speed);
        agent->SetAngularSpeed(rotationSpeed);
    }

    float range = data ? data->m_attackRange : EnemyData::DEFAULT_ATTACK_RANGE;
    // Refused before the root is taken: the root of a negative number is NaN, and each comparison
    // with NaN by < or > is false.
    if (!std::isfinite(range) || range < 0.0f)
    {
        Engine::Log::Error("Enemy '" + GetGameObject()->Name() + "': m_attackRange " + std::to_string(range) +
                           " is not a range; it reaches nothing");
        range = 0.0f;
    }
    m_attackRange = std::sqrt(range);
    m_attackDamage = data ? data->m_attackDamage : EnemyData::DEFAULT_ATTACK_DAMAGE;
    m_health = data ? data->m_health : EnemyData::DEFAULT_HEALTH;
    m_ragdoll = data ? data->m_ragdoll : Engine::AssetRef<Ragdoll>{};
    m_enemyType = data ? data->m_enemyType : EnemyType::SMALL;
}

void Enemy::OnSpawned()
{
    const EnemyData* data = m_enemyData.Get();
    // Health is restored because a life uses it up; speeds, damage, ragdoll and type stay as Init
    // set them. Clearing m_reportedNoMapPoint allows that error once more in the new life.
    m_health = data ? data->m_health : EnemyData::DEFAULT_HEALTH;
    ForgetTarget();
    m_isAttacking = false;
    m_isDying = false;
    m_reportedNoMapPoint = false;
    m_stateMachine.SetState(EnemyState::SEARCH);
}

void Enemy::OnGameStarted()
{
    m_stateMachine.SetState(EnemyState::SEARCH);
}

bool Enemy::IsAlive() const
{
    return GetGameObject()->ActiveInHierarchy();
}

IEnemyTarget* Enemy::Target() const
{
    return m_enemyTarget.Get();
}

// ---- Targets ------------------------------------------------------------------------------------

bool Enemy::CheckWin()
{
    GameManager* manager = GameManager::IfExists();
    // A win needs a manager, no tank active or filling, and no active soldiers.
    if (!manager || manager->IsTankActive() || manager->IsTankFilling() || !manager->ActivePlayers().empty())
        return false;
    // The stage is won; the enemies wander off. With no map point to go to, this one waits
    // where it is (and says so once).
    PoolManager* pools = PoolManager::IfExists();
    MapPoint* point = nullptr;
    if (pools && !pools->RandomMapPoints().empty())
        point = pools->ReturnRandomMapPoint();
    else if (!m_reportedNoMapPoint)
    {
        m_reportedNoMapPoint = true;
        Engine::Log::Error("Enemy '" + GetGameObject()->Name() +
                           "': the stage has no map points to wander to");
    }
    // A map point is chased through the same interface as a soldier, so wandering needs no state
    // of its own. Without a point ChaseTarget fails and changes nothing, so the old target is
    // dropped here.
    if (!ChaseTarget(point))
        ForgetTarget();
    return true;
}

IEnemyTarget* Enemy::GetNearestTarget() const
{
    GameManager* manager = GameManager::IfExists();
    if (!manager)
        return nullptr;
    const Engine::Vector3 here = GetTransform()->Position();
    Player* nearest = nullptr;
    // Starting from infinity lets the first live soldier be taken. Squared distances sort like
    // plain ones and spare the root: 9, 4 and 4 pick the third soldier.
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<Player>& soldier : manager->ActivePlayers())
    {
        Player* player = soldier.Get();
        if (!player)
            continue;
        // Of equals, the later soldier wins.
        const float distance = Engine::Vec3::SqrMagnitude(player->GetTransform()->Position() - here);
        if (distance <= nearestDistance)
        {
            nearestDistance = distance;
            nearest = player;
        }
    }
    return nearest;
}

Enemy* Enemy::Of(Engine::Collider* collider)
{
    if (!collider)
        return nullptr;
    // The collider may sit on a child of the enemy, so its parents are searched first; failing
    // that, the object of its rigidbody is tried.
    if (Enemy* enemy = collider->GetGameObject()->GetComponentInParent<Enemy>())
        return enemy;
    Engine::Rigidbody* body = collider->AttachedRigidbody();
    return body ? body->GetGameObject()->GetComponent<Enemy>() : nullptr;
}

bool Enemy::ChaseTarget(IEnemyTarget* target)
{
    Engine::Transform* node = target ? target->GetTarget() : nullptr;
    // Tested before anything is stored, so a failed call leaves the former target and state as
    // they were.
    if (!node)
        return false;
    m_enemyTarget = target;
    m_enemyTransform = node;
    m_stateMachine.SetState(EnemyState::MOVE);
    return true;
}

void Enemy::ForgetTarget()
{
    m_enemyTarget.Reset();
    m_enemyTransform.Reset();
}

Engine::Transform* Enemy::TargetNode() const
{
    Engine::Transform* node = m_enemyTransform.Get();
    // A target that was only switched off, as pooled objects are, is lost just like a destroyed
    // one. MOVE and ATTACK answer null by going back to SEARCH.
    if (!m_enemyTarget.IsAlive() || !InPlay(node))
        return nullptr;
    return node;
}

float Enemy::SqrDistanceTo(const Engine::Transform& node) const
{
    return Engine::Vec3::SqrMagnitude(node.Position() - GetTransform()->Position());
}

// ---- States -------------------------------------------------------------------------------------

void Enemy::OnEnter_SEARCH()
{
    m_currentState = EnemyState::SEARCH;
    if (EnemyAnimationHandler* animation = m_enemyAnimationHandler.Get())
        animation->Idle();
    m_isAttacking = false;
}

void Enemy::OnUpdate_SEARCH()
{
    if (CheckWin())
    {
        if (GameManager* manager = GameManager::IfExists())
            manager->Win();
        return;
    }
    GameManager* manager = GameManager::IfExists();
    if (!manager)
        return;
    // An active tank goes before the soldiers. The cast gives null for a null tank; ChaseTarget
    // then returns false, the state stays SEARCH, and the next update tries again.
    IEnemyTarget* target =
        manager->IsTankActive() ? dynamic_cast<IEnemyTarget*>(manager->Tank.Get()) : GetNearestTarget();
    ChaseTarget(target);
}

void Enemy::OnEnter_MOVE()
{
    m_currentState = EnemyState::MOVE;
    m_isAttacking = false;
    // Undoes the stop made on entering ATTACK. SEARCH does not lift it, so an enemy that loses its
    // target while attacking stands still until it moves again.
    if (Engine::NavMeshAgent* agent = m_navMeshAgent.Get())
        agent->SetIsStopped(false);
    if (EnemyAnimationHandler* animation = m_enemyAnimationHandler.Get())
        animation->Run();
}

void Enemy::OnUpdate_MOVE()
{
    Engine::Transform* node = TargetNode();
    if (!node)
    {
        m_stateMachine.SetState(EnemyState::SEARCH);
        return;
    }
    // Off the mesh the agent keeps the point for when it is back on; the chase goes on.
    if (Engine::NavMeshAgent* agent = m_navMeshAgent.Get())
        agent->SetDestination(node->Position());
    if (SqrDistanceTo(*node) <= m_attackRange)
        m_stateMachine.SetState(EnemyState::ATTACK);
}

void Enemy::OnEnter_ATTACK()
{
    m_currentState = EnemyState::ATTACK;
    m_isAttacking = false;
    if (Engine::NavMeshAgent* agent = m_navMeshAgent.Get())
        agent->SetIsStopped(true);
}

void Enemy::OnUpdate_ATTACK()
{
    Engine::Transform* node = TargetNode();
    if (!node)
    {
        m_stateMachine.SetState(EnemyState::SEARCH);
        return;
    }
    if (SqrDistanceTo(*node) > m_attackRange)
    {
        // Leaving ATTACK in the middle of a swing costs the hit, as FinishAttack checks the state
        // again.
        m_stateMachine.SetState(EnemyState::MOVE);
        return;
    }
    AttackOnPlayer();
}

// ---- Attack -------------------------------------------------------------------------------------

void Enemy::AttackOnPlayer()
{
    if (!IsAlive() || m_isAttacking)
        return;
    EnemyAnimationHandler* animation = m_enemyAnimationHandler.Get();
    if (!animation)
        return;
    // Set before Attack is called, so that an action run inside that call can clear it through
    // FinishAttack. If the swing does not start, the flag is taken back and the next update tries
    // again.
    m_isAttacking = true;
    // A handle: an enemy that went back to its pool meanwhile is a new unit, and a playing
    // animation that is replaced drops the action without running it.
    Engine::Ref<Enemy> self(this);
    const bool started = animation->Attack(
        [self]
        {
            if (Enemy* enemy = self.Get())
                enemy->FinishAttack();
        });
    if (!started)
        m_isAttacking = false;
}

void Enemy::FinishAttack()
{
    // Cleared before the checks, so that a swing without a hit still lets the next one begin.
    // Damage is dealt only now, and the target may have gone during the swing, so life, state and
    // target are tested anew.
    m_isAttacking = false;
    if (!IsAlive() || m_isDying || !m_stateMachine.IsState(EnemyState::ATTACK))
        return;
    IEnemyTarget* target = m_enemyTarget.Get();
    if (target && TargetNode())
        target->SufferDamage(m_attackDamage);
}

// ---- Damage and death ---------------------------------------------------------------------------

void Enemy::SufferDamage(int32_t damage)
{
    // A shot never heals; the difference is formed wide so that it cannot wrap.
    const int64_t left = static_cast<int64_t>(m_health) - std::max<int32_t>(damage, 0);
    // With 3 health, a damage of 5 leaves -2 and leads to Die; a damage of -5 counts as 0. The
    // lower bound keeps the cast back to 32 bits in range.
    m_health = static_cast<int32_t>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
    if (m_health <= 0 && IsAlive())
        Die(DeathType::DEFAULT, nullptr);
}

void Enemy::Die(DeathType deathType, Engine::Transform* character)
{
    if (!IsDeathType(deathType))
    {
        Engine::Log::Error("Enemy '" + GetGameObject()->Name() + "': Die: deathType " +
                           std::to_string(static_cast<int32_t>(deathType)) + " is out of range");
        return;
    }
    // One death per life, however many shots, blasts or wheels reach it in the same moment.
    if (!IsAlive() || m_isDying)
        return;
    // Raised before Killed is sent, so that a listener that hurts this enemy again is turned away
    // by the test above.
    m_isDying = true;
    Killed.Send();

    switch (deathType)
    {
    case DeathType::DEFAULT:
        SpawnRagdoll();
        break;
    case DeathType::CRUSHED:
        SpawnCrushedRagdoll();
        break;
    case DeathType::EXPLODED:
        SpawnExplosionRagdoll((character ? character : GetTransform())->Position());
        break;
    }
    PlayDeathPFX();

    // Nothing of this life may reach the next one: target, pending attack, state.
    ForgetTarget();
    m_isAttacking = false;
    if (EnemyAnimationHandler* animation = m_enemyAnimationHandler.Get())
        animation->CancelPendingActions();
    // The machine is stepped here because ReturnToPool is about to switch the object off. DEAD has
    // no entry function, so m_currentState is written by hand.
    m_stateMachine.SetState(EnemyState::DEAD);
    m_stateMachine.Update();
    m_currentState = EnemyState::DEAD;

    // Comes last, since the ragdoll and the effect above are placed from the enemy's own
    // transform.
    ReturnToPool(*this, m_enemyType);
}

Ragdoll* Enemy::PlaceRagdoll()
{
    Ragdoll* ragdollTemplate = m_ragdoll.Get();
    if (!ragdollTemplate)
    {
        Engine::Log::Error("Enemy '" + GetGameObject()->Name() +
                           "' has no ragdoll template; it leaves no body");
        return nullptr;
    }
    const Engine::Transform* self = GetTransform();
    PoolManager* pools = PoolManager::IfExists();
    RagdollPool* ragdolls = RagdollPool::For(pools ? pools->RagdollParent() : nullptr);
    return ragdolls->Spawn(ragdollTemplate, self->Position(), self->Rotation());
}

void Enemy::SpawnRagdoll()
{
    if (Ragdoll* ragdoll = PlaceRagdoll())
    {
        const Engine::Vector2 force = ConfigParams::Instance().m_defaultRagdollForce;
        ragdoll->ApplyForce(GetTransform(), force.x, force.y);
    }
}

void Enemy::SpawnCrushedRagdoll()
{
    if (Ragdoll* ragdoll = PlaceRagdoll())
    {
        const Engine::Vector2 force = ConfigParams::Instance().m_tankCrushForce;
        // The vertical part is negated, so a crushed body is pushed down: with the header's
        // defaults, 10 and -20.
        ragdoll->ApplyForce(GetTransform(), force.x, -force.y);
    }
}

void Enemy::SpawnExplosionRagdoll(const Engine::Vector3& explosionPosition)
{
    if (Ragdoll* ragdoll = PlaceRagdoll())
    {
        // Two pushes follow each other: one from the blast position, then the tank crush force
        // with its vertical part kept positive, 10 and 20 by default.
        ragdoll->ApplyExplosionForce(explosionPosition, EXPLOSION_FORCE);
        const Engine::Vector2 force = ConfigParams::Instance().m_tankCrushForce;
        ragdoll->ApplyForce(GetTransform(), force.x, force.y);
    }
}

void Enemy::PlayDeathPFX()
{
    PoolManager* pools = PoolManager::IfExists();
    Engine::ParticleSystem* effect = pools ? pools->DeathPfxPool().GetElement() : nullptr;
    if (!effect)
        return;
    // Placed before it plays, since a pooled effect may still stand where it was last used. With
    // no effect to be had, the death goes on without one.
    effect->GetTransform()->SetPosition(GetTransform()->Position());
    effect->Play();
}
