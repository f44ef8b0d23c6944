/*
 * Runs one weapon as a small state machine: a search picks the nearest enemy from the shared grid,
 * firing runs as a routine beside the states, and a stop leads back to searching. Update only
 * drives the state machine; the shots and the waits between them belong to the routine. The two
 * share m_target, which the search fills and StopShooting clears. The state checks life and range
 * each update, while the routine checks life and rate before each shot.
 */
#include "game/Weapons/WeaponController.h"

#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "game/Config/Layers.h"
#include "game/Enemies/Enemy.h"
#include "game/Pools/PoolManager.h"
#include "game/Tank/TankBullet.h"
#include "game/Weapons/Bullet.h"
#include "game/Weapons/EnemyGrid.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/core/Log.h"
#include "platform/core/Vec3.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <string>

namespace
{
using Function = MWGameplay::StateMachine::Function;
using WeaponState = GameEnums::WeaponState;
} // namespace

// Only the authored values are listed; the target, the routine handle and the state are run-time
// data and stay out.
void WeaponController::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_bulletSpawnPosition", m_bulletSpawnPosition);
    fields.Field("m_shootingRange", m_shootingRange);
    fields.Field("m_bulletSpeed", m_bulletSpeed);
    fields.Field("m_rateOfFire", m_rateOfFire);
    fields.Field("m_damagePerBullet", m_damagePerBullet);
    fields.Field("m_isTankWeapon", m_isTankWeapon);
    fields.Field("m_tankAnimatorHelper", m_tankAnimatorHelper);
    fields.Field("m_shootPFX", m_shootPFX);
    fields.Field("m_impulseSource", m_impulseSource);
}

// ---- Life cycle ---------------------------------------------------------------------------------

// The states exist from the start, so that an Activate before the first update is carried out.
void WeaponController::Awake()
{
    RegisterStates();
}

void WeaponController::Start()
{
    // An Activate that came before Start has already asked for SEARCH. Setting IDLE over it would
    // leave the weapon idle but marked as activated, and later Activate calls would return early
    // without waking it.
    if (!m_isActivated)
        m_stateMachine.SetState(WeaponState::IDLE);
}

void WeaponController::Update()
{
    m_stateMachine.Update();
}

// Switching the object off ends the firing routine; switched on again, an active weapon starts
// over with a search rather than stay in SHOOT with nothing firing.
void WeaponController::OnDisable()
{
    StopShooting();
    if (m_isActivated)
        m_stateMachine.SetState(WeaponState::SEARCH);
}

void WeaponController::RegisterStates()
{
    m_stateMachine.RegisterState(WeaponState::IDLE, Function{});
    m_stateMachine.RegisterState(WeaponState::SEARCH, Function::Bind<&WeaponController::OnEnter_SEARCH>(this),
                                 Function::Bind<&WeaponController::OnUpdate_SEARCH>(this));
    m_stateMachine.RegisterState(WeaponState::SHOOT, Function::Bind<&WeaponController::OnEnter_SHOOT>(this),
                                 Function::Bind<&WeaponController::OnUpdate_SHOOT>(this));
    // STOP has no update function, since entering it already moves on to SEARCH.
    m_stateMachine.RegisterState(WeaponState::STOP, Function::Bind<&WeaponController::OnEnter_STOP>(this));
}

WeaponController::WeaponState WeaponController::CurrentState() const
{
    return static_cast<WeaponState>(m_stateMachine.GetState());
}

// ---- Switching on and off -----------------------------------------------------------------------

void WeaponController::Activate()
{
    // Without this guard a repeated call would throw a firing weapon back to SEARCH and start its
    // firing routine over.
    if (m_isActivated)
        return;
    m_isActivated = true;
    m_stateMachine.SetState(WeaponState::SEARCH);
}

void WeaponController::Deactivate()
{
    if (!m_isActivated)
        return;
    m_isActivated = false;
    // IDLE has no enter function that could end the firing, so the routine is stopped here before
    // the state changes.
    StopShooting();
    m_stateMachine.SetState(WeaponState::IDLE);
}

// ---- Targets ------------------------------------------------------------------------------------

bool WeaponController::IsTargetAlive() const
{
    const Enemy* target = m_target.Get();
    return target != nullptr && target->IsAlive();
}

Enemy* WeaponController::GetNearestTarget() const
{
    // m_shootingRange is already a squared distance and is passed on as it is. With 10, an enemy
    // offset by (3, 0, 1) gives 9 + 1 = 10 and is just within reach.
    return EnemyGrid::ForThisFrame().Nearest(GetTransform()->Position(), m_shootingRange);
}

// Measured in 3D, so height counts, as it does in the grid's search. No root is taken, because the
// result is compared with the squared range.
float WeaponController::SqrDistanceTo(const Enemy& enemy) const
{
    return Engine::Vec3::SqrMagnitude(enemy.GetTransform()->Position() - GetTransform()->Position());
}

// ---- States -------------------------------------------------------------------------------------

void WeaponController::OnEnter_SEARCH() {}

void WeaponController::OnUpdate_SEARCH()
{
    // With nobody in range this stores null, the check below fails, and the weapon stays in SEARCH
    // to look again on the next update.
    m_target = GetNearestTarget();
    if (IsTargetAlive())
        m_stateMachine.SetState(WeaponState::SHOOT);
}

void WeaponController::OnEnter_SHOOT()
{
    StartShooting();
}

void WeaponController::OnUpdate_SHOOT()
{
    const Enemy* target = m_target.Get();
    // The firing routine does not look at the distance, so this test is what ends the fire at a
    // target that has moved out of range. The bound is inclusive, like the grid's, so an enemy
    // picked exactly at the edge is not dropped for that.
    const bool inReach = target && target->IsAlive() && SqrDistanceTo(*target) <= m_shootingRange;
    if (!inReach)
        m_stateMachine.SetState(WeaponState::STOP);
}

void WeaponController::OnEnter_STOP()
{
    StopShooting();
    m_stateMachine.SetState(WeaponState::SEARCH);
}

// ---- Firing -------------------------------------------------------------------------------------

bool WeaponController::HasValidRate() const
{
    // Both halves matter: a rate of 0 would make the wait infinite, and an infinite rate would
    // make it 0 seconds.
    return std::isfinite(m_rateOfFire) && m_rateOfFire > 0.0f;
}

void WeaponController::StartShooting()
{
    if (!HasValidRate())
    {
        // Each entry into SHOOT comes through here, so the flag limits the message to one per
        // weapon instead of one per attempt.
        if (!m_reportedRate)
            Engine::Log::Error("WeaponController on '" + GetGameObject()->Name() + "': m_rateOfFire " +
                               std::to_string(m_rateOfFire) +
                               " is not a number of shots per second above 0; the weapon does not fire");
        m_reportedRate = true;
        return;
    }
    // This method is public and may be called while firing. The earlier routine is ended first, or
    // two would fire side by side.
    if (!m_shootingCR.IsNull())
        StopRoutine(m_shootingCR);
    m_shootingCR = StartRoutine(ShootingRoutine());
    m_isShooting = true;
}

void WeaponController::StopShooting()
{
    if (!m_shootingCR.IsNull())
        StopRoutine(m_shootingCR);
    // Clearing the handle lets a repeated call, or the next StartShooting, see that there is
    // nothing left to stop.
    m_shootingCR = {};
    m_target.Reset();
    m_isShooting = false;
}

Engine::Routine WeaponController::ShootingRoutine()
{
    // The rate is read again after each wait, so a rate changed to nothing ends the firing
    // instead of waiting for ever.
    while (IsTargetAlive() && HasValidRate())
    {
        Shoot();
        // The default rate of 0.2 gives a wait of about 5 seconds. A changed rate takes effect
        // after the wait already running, and the target is checked again before the next shot.
        co_await Engine::WaitSeconds(1.0 / static_cast<double>(m_rateOfFire));
    }
}

void WeaponController::Shoot()
{
    PoolManager* pools = PoolManager::Instance();
    Bullet* shot = nullptr;
    if (m_isTankWeapon)
    {
        shot = pools ? pools->TankBulletPool().GetElement() : nullptr;
        if (MWGameplay::AnimatorHelper* animation = m_tankAnimatorHelper.Get())
            animation->Play(ANIM_RECOIL, {}, 0.0f, false, 0.0f, 0);
        ScreenShake(TANK_SHOT_SHAKE);
    }
    else
    {
        shot = pools ? pools->BulletPool().GetElement() : nullptr;
    }
    if (Engine::ParticleSystem* flash = m_shootPFX.Get())
        flash->Play();
    // Without a pool manager or a free element only the projectile is left out; the flash, and for
    // the tank the recoil and shake, still play.
    if (shot)
        Launch(*shot);
    PlayShootAnimation();
}

void WeaponController::Launch(Bullet& shot)
{
    const Engine::Transform* muzzle = BulletSpawnPosition();
    // Read once and used both for the shot's facing and for its direction of flight, so the two
    // agree.
    const Engine::Vector3 forward = muzzle->Forward();
    Engine::Transform* placed = shot.GetTransform();
    placed->SetPosition(muzzle->Position());
    placed->SetForward(forward);
    shot.SetDirectionVelocity(forward, m_bulletSpeed, m_damagePerBullet);
    // Set on every launch, for bullets and tank shells alike.
    shot.GetGameObject()->SetLayer(Layers::BULLET_INDEX);
}

// A weapon without a muzzle point fires from its own node.
Engine::Transform* WeaponController::BulletSpawnPosition() const
{
    Engine::Transform* muzzle = m_bulletSpawnPosition.Get();
    return muzzle ? muzzle : GetTransform();
}

void WeaponController::ScreenShake(float value)
{
    if (Engine::CameraImpulseSource* source = m_impulseSource.Get())
        source->GenerateImpulse(value);
}

void WeaponController::PlayShootAnimation() {}
