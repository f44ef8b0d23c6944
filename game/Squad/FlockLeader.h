#pragma once
// The squad's leader point: an invisible object that the on-screen joystick on the same object
// moves across the stage, and that every soldier walks to. It moves only while the joystick is
// held, at a constant speed (one unit per second faster than the soldiers) in the last
// direction given: the joystick's direction turned by the main camera's heading, so that
// "up" always means "away from the camera" on the ground. It stays where it is when the
// joystick is let go, and the soldiers stop at once (the game manager's IsMoving turns false).
//
// The point moves in world space: its direction is a world direction, so a turned or scaled
// parent (a stage root laid at an angle) does not bend or stretch its path.
//
// Subclasses (the tank's driving) override Init, Start and Update.

#include "framework/gameplay/Input/IVirtualControllable.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class Camera;
}

namespace MWGameplay
{
class MWVirtualJoystick;
}

class FlockLeader : public Engine::Behaviour, public MWGameplay::IVirtualControllable
{
public:
    // How much faster than a soldier the leader point moves, in units per second.
    static constexpr float SPEED_OFFSET = 1.0f;

    void ControlChanged(Engine::Vector2 offset) override;
    void ControlStop() override;
    void ControlStart() override;

    // The joystick offset as a unit direction on the ground, (x, 0, y) turned by minus the
    // camera's heading; zero for an offset too short to have a direction.
    Engine::Vector3 GetNormalizeInputOffset(Engine::Vector2 offset);
    // While the joystick is held, moves the point by offset x speed x the frame time.
    void Move(const Engine::Vector3& offset);

    float MoveSpeed() const { return m_moveSpeed; }
    // True between the joystick's start and stop.
    bool MoveActive() const { return m_move; }
    const Engine::Vector3& OffsetNew() const { return m_offsetNew; }
    MWGameplay::MWVirtualJoystick* VirtualJoystick() const;
    Engine::Camera* GetCamera() const;

protected:
    // Finds the joystick and the main camera, then Init.
    void Awake() override;
    // Sets the speed from the tuning.
    virtual void Init();
    // Becomes the point the squad follows and starts listening to the joystick.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float m_moveSpeed = 0.0f;
    Engine::Ref<MWGameplay::MWVirtualJoystick> m_virtualJoystick;
    Engine::Vector3 m_offsetNew{0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::Camera> m_camera;
    bool m_move = false;
};
