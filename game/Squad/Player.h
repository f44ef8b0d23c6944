#pragma once
// One soldier of the squad, or a hostage waiting to be freed.
//
//   HOSTAGE  lies still with its gun hidden until a soldier of the squad comes within the rescue
//            distance; it then gets up and, once the get-up has finished, becomes IDLE.
//   IDLE     joystick released: stands (velocity zero), weapon switched on, in the squad.
//   MOVE     joystick held: walks the navigation mesh to the squad's leader point.
//   JUMP     jumps into the tank (the navigation agent lets go of it); never comes back.
//   DEAD     killed or inside the tank: leaves the squad and its object is destroyed.
//
// The squad is the game manager's list of active soldiers. A soldier joins it on its first
// update (a hostage when it enters IDLE) and leaves it however it goes: death, destruction,
// being switched off, or its stage being unloaded. Switched on again, a squad soldier rejoins.
//
// The rescue compares the squared distance to the nearest soldier with the square root of the
// authored rescue distance (author 16 for 2 units). A soldier dies on the hit after the one that
// takes its health to 0.

#include "framework/gameplay/StateMachine/StateMachine.h"
#include "game/Common/GameEnums.h"
#include "game/Squad/IEnemyTarget.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tweens/Tween.h"

#include <cstdint>

namespace Engine
{
class NavMeshAgent;
}
class PlayerAnimationHandler;
class WeaponController;

class Player : public Engine::Behaviour, public IEnemyTarget
{
public:
    using PlayerState = GameEnums::PlayerState;

    // The jump into the tank.
    static constexpr float JUMP_POWER = 5.0f;
    static constexpr int32_t JUMP_COUNT = 1;
    static constexpr float JUMP_DURATION = 1.0f;

    void Reflect(Engine::Fields& fields) override;

    // Asks for the state; it is entered at the soldier's next update.
    void SetState(PlayerState playerState);
    // The smallest squared distance from this unit to a soldier of the squad; +infinity when
    // the squad is empty.
    float GetNearestPlayerDistance() const;

    // Frees a hostage: it gets up and joins the squad once the get-up has finished (at once when
    // the get-up cannot play). Only the first call counts; ignored unless the unit is a hostage.
    void Rescue();
    // Frees a hostage once a soldier has stayed within the rescue distance for the rescue time.
    // Leaving the distance ends the attempt for good. Only the first call counts; ignored
    // unless the unit is a hostage.
    void InitiateRescue();
    // Jumps to the tank's node and dies on landing (the tank has counted it already).
    void GetInsideTank(Engine::Transform* tankTransform);

    // IEnemyTarget
    Engine::Transform* GetTarget() override;
    void SufferDamage(int32_t damage) override;
    void Die() override;

    // Velocity zero: stops at once and holds.
    void Stop();
    // Heads for the leader point (nothing while there is none).
    void Move();
    // Turns the aiming pivot towards the target in the ground plane.
    void RotateToTarget(Engine::Transform* target);
    // Turns the aiming pivot back towards a turn of rotationY degrees about the vertical.
    void RotateInitial(float rotationY);

    PlayerState CurrentState() const { return m_currentState; }
    int32_t Health() const { return m_health; }
    bool IsRescued() const { return m_isRescued; }
    bool IsBeingRescued() const { return m_isBeingRescued; }
    bool IsRegistered() const { return m_isRegistered; }
    // The squared distance within which a soldier frees this hostage.
    // What the squared distance to the nearest soldier is compared with: the square root of the
    // authored m_hostageRescueDistance (so an authored 16 frees within 2 units, 40 within 2.5).
    float RescueThreshold() const { return m_rescueThreshold; }
    const MWGameplay::StateMachine& GetStateMachine() const { return m_stateMachine; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void RegisterStates();
    void OnEnter_HOSTAGE();
    void OnUpdate_HOSTAGE();
    void OnExit_HOSTAGE();
    void OnEnter_IDLE();
    void OnUpdate_IDLE();
    void OnEnter_MOVE();
    void OnUpdate_MOVE();
    void OnEnter_JUMP();
    void OnEnter_DEAD();

    bool IsHostage() const;
    bool IsOutOfRescueRange() const;
    void JoinSquad();
    void LeaveSquad();
    void ShowGun(bool show);
    Engine::Routine RescueRoutine();

    // Authored
    PlayerState m_currentState = PlayerState::MOVE;
    Engine::Ref<Engine::GameObject> m_gunModel;
    Engine::Ref<Engine::Transform> m_rotationPivot;
    int32_t m_health = 10;
    float m_hostageRescueDistance = 5.0f;
    float m_hostageRescueTime = 2.0f;

    // Run time
    float m_rescueThreshold = 2.236068f; // the square root of the default 5
    float m_rotationSpeed = 0.0f;
    bool m_isBeingRescued = false;
    bool m_isRescued = false;
    bool m_isRegistered = false;
    Engine::Ref<Engine::NavMeshAgent> m_navMeshAgent;
    Engine::Ref<WeaponController> m_weaponController;
    MWGameplay::StateMachine m_stateMachine{PlayerState::COUNT};
    Engine::Ref<PlayerAnimationHandler> m_playerAnimationHandler;
    Engine::RoutineHandle m_rescueCR;
    Engine::Tween m_jumpTween;
};
