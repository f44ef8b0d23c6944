/*
 * Drives a soldier or hostage through a state machine, while Update picks IDLE or MOVE from the
 * game manager's IsMoving. A state change is a request: SetState passes it to the machine, and
 * m_currentState follows only when the new state's enter handler runs. JoinSquad and LeaveSquad
 * keep the manager's list in step through m_isRegistered, so several paths may call them without
 * double entries. Rescue, the tank jump and lethal damage each end in a state request, and
 * entering DEAD destroys the object.
 */
#include "game/Squad/Player.h"

#include "game/Config/ConfigParams.h"
#include "game/Enemies/Enemy.h"
#include "game/Flow/GameManager.h"
#include "game/Squad/FlockLeader.h"
#include "game/Squad/PlayerAnimationHandler.h"
#include "game/Weapons/WeaponController.h"
#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tweens/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace
{
using Function = MWGameplay::StateMachine::Function;

} // namespace

void Player::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    // Holds the authored starting state at first and the live state later: entering IDLE, MOVE,
    // JUMP or DEAD overwrites it.
    fields.Field("m_currentState", m_currentState);
    fields.Field("m_gunModel", m_gunModel);
    fields.Field("m_rotationPivot", m_rotationPivot);
    fields.Field("m_health", m_health);
    fields.Field("m_hostageRescueDistance", m_hostageRescueDistance);
    fields.Field("m_hostageRescueTime", m_hostageRescueTime);
}

// ---- Life cycle ---------------------------------------------------------------------------------

void Player::Awake()
{
    Engine::GameObject* owner = GetGameObject();
    m_navMeshAgent = owner->GetComponent<Engine::NavMeshAgent>();
    m_weaponController = owner->GetComponent<WeaponController>();
    m_playerAnimationHandler = owner->GetComponent<PlayerAnimationHandler>();

    float distance = m_hostageRescueDistance;
    // The root of a negative number is NaN, and every comparison with NaN is false, so
    // IsOutOfRescueRange would report a soldier in range at any distance. An infinite threshold
    // would match even the infinity that an empty squad gives.
    if (!std::isfinite(distance) || distance < 0.0f)
    {
        Engine::Log::Warning("Player '" + owner->Name() + "': m_hostageRescueDistance " +
                             std::to_string(distance) + " is not a distance; no soldier can free it");
        distance = 0.0f;
    }
    // The authored value stays as it is (a copy of a live unit must not take the root twice).
    m_rescueThreshold = std::sqrt(distance);

    const ConfigParams& config = ConfigParams::Instance();
    if (Engine::NavMeshAgent* agent = m_navMeshAgent.Get())
    {
        agent->SetSpeed(config.m_playerMoveSpeed);
        agent->SetAngularSpeed(config.m_playerAngularSpeed);
    }
    m_rotationSpeed = config.m_shootRotationSpeed;
}

void Player::OnEnable()
{
    // Switched on again after its first update: a squad soldier takes its place back.
    if (HasStarted() && (m_currentState == PlayerState::IDLE || m_currentState == PlayerState::MOVE))
        JoinSquad();
}

void Player::Start()
{
    // A hostage must stay off the list: it would find itself there at distance 0 and be freed at
    // once.
    if (m_currentState != PlayerState::HOSTAGE)
        JoinSquad();
    // The handlers have to be in place before the first state is requested.
    RegisterStates();
    m_stateMachine.SetState(m_currentState);
}

void Player::OnDisable()
{
    LeaveSquad();
}

// The callbacks point to this soldier; the machine that holds them is its member, so they do not
// outlive it. JUMP and DEAD have no update handler, because the end of the tween moves JUMP on and
// DEAD destroys the object on entry.
void Player::RegisterStates()
{
    m_stateMachine.RegisterState(PlayerState::HOSTAGE, Function::Bind<&Player::OnEnter_HOSTAGE>(this),
                                 Function::Bind<&Player::OnUpdate_HOSTAGE>(this),
                                 Function::Bind<&Player::OnExit_HOSTAGE>(this));
    m_stateMachine.RegisterState(PlayerState::IDLE, Function::Bind<&Player::OnEnter_IDLE>(this),
                                 Function::Bind<&Player::OnUpdate_IDLE>(this));
    m_stateMachine.RegisterState(PlayerState::MOVE, Function::Bind<&Player::OnEnter_MOVE>(this),
                                 Function::Bind<&Player::OnUpdate_MOVE>(this));
    m_stateMachine.RegisterState(PlayerState::JUMP, Function::Bind<&Player::OnEnter_JUMP>(this));
    m_stateMachine.RegisterState(PlayerState::DEAD, Function::Bind<&Player::OnEnter_DEAD>(this));
}

void Player::Update()
{
    // Runs first so that a pending JUMP or DEAD is entered before the joystick's choice below
    // could replace it.
    m_stateMachine.Update();
    if (m_currentState == PlayerState::HOSTAGE || m_currentState == PlayerState::JUMP ||
        m_currentState == PlayerState::DEAD)
        return;

    // The joystick's release stops the soldier in this very frame; IDLE follows at the next.
    const GameManager* manager = GameManager::IfExists();
    PlayerState wanted = PlayerState::MOVE;
    // With no game manager the joystick counts as released.
    if (!manager || !manager->IsMoving)
    {
        // If the soldier is still in MOVE, the machine has just renewed its destination above, so
        // the velocity has to be cleared after that update, not before it.
        Stop();
        wanted = PlayerState::IDLE;
    }
    if (m_currentState != wanted)
        SetState(wanted);

    // Aiming does not depend on the movement state: a living target is followed both standing and
    // running. Without one, only a soldier outside MOVE turns its pivot back; a runner leaves it
    // as it is.
    const WeaponController* weapon = m_weaponController.Get();
    if (weapon && weapon->IsTargetAlive())
        RotateToTarget(weapon->Target()->GetTransform());
    else if (!m_stateMachine.IsState(PlayerState::MOVE))
        RotateInitial(0.0f);
}

void Player::SetState(PlayerState playerState)
{
    m_stateMachine.SetState(playerState);
}

// ---- States -------------------------------------------------------------------------------------

void Player::OnEnter_HOSTAGE()
{
    if (PlayerAnimationHandler* animation = m_playerAnimationHandler.Get())
        animation->HostageIdle();
    ShowGun(false);
}

void Player::OnUpdate_HOSTAGE()
{
    // The unit remains in HOSTAGE while it gets up, so this can call Rescue at many updates;
    // m_isRescued lets only the first one through.
    if (GetNearestPlayerDistance() <= m_rescueThreshold)
        Rescue();
}

void Player::OnExit_HOSTAGE()
{
    ShowGun(true);
}

void Player::OnEnter_IDLE()
{
    m_currentState = PlayerState::IDLE;
    if (WeaponController* weapon = m_weaponController.Get())
        weapon->Activate();
    // A freed hostage joins the squad here.
    JoinSquad();
}

void Player::OnUpdate_IDLE()
{
    if (PlayerAnimationHandler* animation = m_playerAnimationHandler.Get())
    {
        const WeaponController* weapon = m_weaponController.Get();
        if (weapon && weapon->IsShooting())
            animation->ShootIdle();
        else
            animation->Idle();
    }
    Stop();
}

void Player::OnEnter_MOVE()
{
    m_currentState = PlayerState::MOVE;
}

void Player::OnUpdate_MOVE()
{
    // The leader point keeps moving, so the destination is renewed at each update.
    Move();
    if (PlayerAnimationHandler* animation = m_playerAnimationHandler.Get())
    {
        const WeaponController* weapon = m_weaponController.Get();
        if (weapon && weapon->IsShooting())
            animation->ShootRun();
        else
            animation->Run();
    }
}

void Player::OnEnter_JUMP()
{
    // From here on Update returns early, so the joystick no longer chooses the state.
    m_currentState = PlayerState::JUMP;
}

void Player::OnEnter_DEAD()
{
    m_currentState = PlayerState::DEAD;
    Die();
}

// ---- Squad --------------------------------------------------------------------------------------

float Player::GetNearestPlayerDistance() const
{
    // Infinity is above any finite threshold, so with no manager or no live soldier a hostage is
    // never in range.
    float nearest = std::numeric_limits<float>::infinity();
    GameManager* manager = GameManager::IfExists();
    if (!manager)
        return nearest;
    const Engine::Vector3 here = GetTransform()->Position();
    for (const Engine::Ref<Player>& soldier : manager->ActivePlayers())
        if (const Player* live = soldier.Get())
            nearest = std::min(nearest, Engine::Vec3::SqrMagnitude(live->GetTransform()->Position() - here));
    return nearest;
}

void Player::JoinSquad()
{
    if (m_isRegistered)
        return;
    GameManager* manager = GameManager::Instance();
    if (!manager)
        return;
    // Set only once a manager is found, so a join that failed for lack of one can be tried again
    // later.
    m_isRegistered = true;
    manager->RegisterActivePlayerToList(this);
}

void Player::LeaveSquad()
{
    if (!m_isRegistered)
        return;
    // Cleared even when the manager is already gone, so that a later JoinSquad registers the
    // soldier anew.
    m_isRegistered = false;
    if (GameManager* manager = GameManager::IfExists())
        manager->RemoveActivePlayerFromList(this);
}

// ---- Rescue -------------------------------------------------------------------------------------

bool Player::IsHostage() const
{
    // Asks the machine rather than m_currentState, which already reads HOSTAGE before that state
    // has been entered.
    return m_stateMachine.IsState(PlayerState::HOSTAGE);
}

bool Player::IsOutOfRescueRange() const
{
    return GetNearestPlayerDistance() > m_rescueThreshold;
}

void Player::Rescue()
{
    if (m_isRescued || !IsHostage())
        return;
    m_isRescued = true;
    // The get-up may finish after the soldier is gone; the reference then reads as null and the
    // callback does nothing.
    Engine::Ref<Player> self(this);
    auto join = [self]
    {
        if (Player* player = self.Get())
            player->SetState(PlayerState::IDLE);
    };
    // A get-up that does not play never reports its end, so the hostage joins at once instead.
    PlayerAnimationHandler* animation = m_playerAnimationHandler.Get();
    if (!animation || !animation->HostageGetup(join))
        SetState(PlayerState::IDLE);
}

void Player::InitiateRescue()
{
    if (m_isBeingRescued || !IsHostage())
        return;
    // Not cleared when the routine gives up, which is what makes a broken-off attempt final.
    m_isBeingRescued = true;
    m_rescueCR = StartRoutine(RescueRoutine());
}

Engine::Routine Player::RescueRoutine()
{
    // With 2 seconds and frames of 0.5, the range is checked at 1.5, 1, 0.5 and 0 left, and the
    // rescue follows one frame after the last check. A time of 0 or less skips the loop and
    // rescues at once.
    float timeLeft = m_hostageRescueTime;
    while (timeLeft > 0.0f)
    {
        timeLeft -= Engine::Time::DeltaTime();
        if (IsOutOfRescueRange())
            co_return;
        co_await Engine::NextFrame();
    }
    Rescue();
}

// ---- Tank ---------------------------------------------------------------------------------------

void Player::GetInsideTank(Engine::Transform* tankTransform)
{
    if (!tankTransform)
    {
        Engine::Log::Error("Player '" + GetGameObject()->Name() + "': GetInsideTank without a tank");
        return;
    }
    // The tween test covers the time between the request for JUMP and its entry, when
    // m_currentState still shows the old state; a second call then would start a second jump.
    if (m_jumpTween.IsActive() || m_currentState == PlayerState::JUMP || m_currentState == PlayerState::DEAD)
        return;
    SetState(PlayerState::JUMP);
    Engine::Ref<Player> self(this);
    if (PlayerAnimationHandler* animation = m_playerAnimationHandler.Get())
        animation->JumpUp(
            [self]
            {
                if (Player* player = self.Get())
                    if (PlayerAnimationHandler* handler = player->m_playerAnimationHandler.Get())
                        handler->InAir();
            });
    // The tween carries the soldier now; an agent left in the crowd would pull it back.
    if (Engine::NavMeshAgent* agent = m_navMeshAgent.Get())
        agent->SetEnabled(false);
    // The landing point is read once, here, so the jump does not follow a tank that drives on.
    // Landing requests DEAD, and the next update enters it and destroys the soldier.
    m_jumpTween =
        Engine::Tweens::Jump(GetTransform(), tankTransform->Position(), JUMP_POWER, JUMP_COUNT, JUMP_DURATION)
            .OnComplete(
                [self]
                {
                    if (Player* player = self.Get())
                        player->SetState(PlayerState::DEAD);
                });
}

// ---- IEnemyTarget -------------------------------------------------------------------------------

Engine::Transform* Player::GetTarget()
{
    return GetTransform();
}

void Player::SufferDamage(int32_t damage)
{
    // Health is tested before the hit is taken off: the hit that reaches 0 leaves the soldier
    // standing, the next one kills it.
    if (m_health <= 0)
    {
        // Only a request, so the object lives on until its next update. With health 10, two hits
        // of 5 leave 0 and the third arrives here, whatever its damage.
        SetState(PlayerState::DEAD);
        return;
    }
    // A negative hit would heal; the difference is formed wide so that it cannot wrap.
    const int64_t left = static_cast<int64_t>(m_health) - std::max<int32_t>(damage, 0);
    m_health = static_cast<int32_t>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
}

void Player::Die()
{
    Engine::GameObject* owner = GetGameObject();
    // Die can be reached both directly and through DEAD, so a second call must do nothing.
    if (owner->IsBeingDestroyed())
        return;
    // Takes the soldier off the list at once rather than when the object is switched off; the
    // LeaveSquad call in OnDisable then finds nothing to do.
    LeaveSquad();
    Engine::Destroy(owner);
}

// ---- Movement and aiming ------------------------------------------------------------------------

void Player::Stop()
{
    // Only the velocity is cleared, not the destination, so IDLE calls this at every update to
    // keep the soldier standing.
    if (Engine::NavMeshAgent* agent = m_navMeshAgent.Get())
        agent->SetVelocity(Engine::Vec3::ZERO);
}

void Player::Move()
{
    Engine::NavMeshAgent* agent = m_navMeshAgent.Get();
    const GameManager* manager = GameManager::IfExists();
    const FlockLeader* leader = manager ? manager->PointToFollow.Get() : nullptr;
    if (agent && leader)
        agent->SetDestination(leader->GetTransform()->Position());
}

void Player::RotateToTarget(Engine::Transform* target)
{
    Engine::Transform* pivot = m_rotationPivot.Get();
    if (!pivot || !target)
        return;
    // Flattening after normalising leaves a vector shorter than 1 for a target above or below,
    // which does not matter because only its heading is used.
    Engine::Vector3 direction = Engine::Vec3::Normalize(target->Position() - pivot->Position());
    direction.y = 0.0f;
    // A target straight above or below gives no heading to turn to.
    if (direction.x == 0.0f && direction.z == 0.0f)
        return;
    // A share of the angle still left, not a fixed step: a speed of 10 and a frame of 0.02 seconds
    // give 0.2, so the turn slows down as it nears the target.
    const float t = m_rotationSpeed * Engine::Time::DeltaTime();
    pivot->SetRotation(Engine::Quat::Slerp(pivot->Rotation(), Engine::Quat::LookRotation(direction), t));
}

void Player::RotateInitial(float rotationY)
{
    Engine::Transform* pivot = m_rotationPivot.Get();
    if (!pivot)
        return;
    const float t = Engine::Time::DeltaTime() * m_rotationSpeed;
    // Works on the local rotation, unlike RotateToTarget, so that an angle of 0 lines the pivot up
    // with its parent whichever way that faces.
    pivot->SetLocalRotation(
        Engine::Quat::Lerp(pivot->LocalRotation(), Engine::Quat::Euler(0.0f, rotationY, 0.0f), t));
}

void Player::ShowGun(bool show)
{
    if (Engine::GameObject* gun = m_gunModel.Get())
        gun->SetActive(show);
}
