#pragma once
// The automatic gun of every soldier and of the tank.
//
//   IDLE    switched off: does nothing.
//   SEARCH  each frame takes the nearest living enemy within range; with one, SHOOT.
//   SHOOT   fires at the target (the first shot at once, then one every 1 / m_rateOfFire
//           seconds) while it is alive and within range; otherwise STOP.
//   STOP    stops firing, forgets the target and searches again on the next frame.
//
// The range is compared with squared distances, so the reach is its square root (10 gives about
// 3.16 units). Shots come from the pools and fly along the muzzle's facing, not at the target:
// the owner turns the muzzle towards Target(). A soldier's shot is a bullet; the tank's is a
// shell, with a recoil animation and a camera shake.
//
// Switching the weapon on before its first update counts (the request is kept); switching it
// off stops the firing at once and forgets the target, so an exploded tank neither fires nor
// aims. A rate of fire that is not a positive number is an error, and the weapon never fires.
// The target is a handle: an enemy that died and came back from its pool is not the old target.

#include "framework/gameplay/StateMachine/StateMachine.h"
#include "game/Common/GameEnums.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Engine
{
class CameraImpulseSource;
class ParticleSystem;
class Transform;
} // namespace Engine
namespace MWGameplay
{
class AnimatorHelper;
}
class Bullet;
class Enemy;

class WeaponController : public Engine::Behaviour
{
public:
    using WeaponState = GameEnums::WeaponState;

    static constexpr const char* ANIM_RECOIL = "recoil";
    // The camera shake of each tank shot.
    static constexpr float TANK_SHOT_SHAKE = 5.0f;

    void Reflect(Engine::Fields& fields) override;

    // Switches the weapon on. Soldiers call it every time they stand still; only the first call
    // counts.
    void Activate();
    // Switches it off: it stops firing, forgets its target and waits.
    void Deactivate();
    bool IsActivated() const { return m_isActivated; }

    // True from the start of firing until the weapon stops.
    bool IsShooting() const { return m_isShooting; }
    // True when there is a target and its object is active (a dead enemy is switched off).
    bool IsTargetAlive() const;
    // The enemy the weapon aims at; null while it has none.
    Engine::Ref<Enemy> Target() const { return m_target; }
    // Of the living enemies within range, the nearest; of equals, the later one in the game
    // manager's list. Null when none is within range.
    Enemy* GetNearestTarget() const;

    void StartShooting();
    void StopShooting();
    // A camera shake of that strength from the impulse source.
    void ScreenShake(float value);
    // Runs after each shot; nothing here.
    void PlayShootAnimation();

    WeaponState CurrentState() const;
    Engine::Transform* BulletSpawnPosition() const;
    void SetBulletSpawnPosition(Engine::Transform* muzzle) { m_bulletSpawnPosition = muzzle; }
    float ShootingRange() const { return m_shootingRange; }
    void SetShootingRange(float sqrRange) { m_shootingRange = sqrRange; }
    float BulletSpeed() const { return m_bulletSpeed; }
    void SetBulletSpeed(float speed) { m_bulletSpeed = speed; }
    float RateOfFire() const { return m_rateOfFire; }
    void SetRateOfFire(float shotsPerSecond) { m_rateOfFire = shotsPerSecond; }
    int32_t DamagePerBullet() const { return m_damagePerBullet; }
    void SetDamagePerBullet(int32_t damage) { m_damagePerBullet = damage; }
    bool IsTankWeapon() const { return m_isTankWeapon; }
    void SetIsTankWeapon(bool isTankWeapon) { m_isTankWeapon = isTankWeapon; }
    const MWGameplay::StateMachine& GetStateMachine() const { return m_stateMachine; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void RegisterStates();
    void OnEnter_SEARCH();
    void OnUpdate_SEARCH();
    void OnEnter_SHOOT();
    void OnUpdate_SHOOT();
    void OnEnter_STOP();

    Engine::Routine ShootingRoutine();
    void Shoot();
    void Launch(Bullet& shot);
    bool HasValidRate() const;
    float SqrDistanceTo(const Enemy& enemy) const;

    // Authored
    Engine::Ref<Engine::Transform> m_bulletSpawnPosition;
    float m_shootingRange = 10.0f;
    float m_bulletSpeed = 60.0f;
    float m_rateOfFire = 0.2f;
    int32_t m_damagePerBullet = 1;
    bool m_isTankWeapon = false;
    Engine::Ref<MWGameplay::AnimatorHelper> m_tankAnimatorHelper;
    Engine::Ref<Engine::ParticleSystem> m_shootPFX;
    Engine::Ref<Engine::CameraImpulseSource> m_impulseSource;

    // Run time
    Engine::RoutineHandle m_shootingCR;
    Engine::Ref<Enemy> m_target;
    MWGameplay::StateMachine m_stateMachine{WeaponState::COUNT};
    bool m_isShooting = false;
    bool m_isActivated = false;
    bool m_reportedRate = false;
};
