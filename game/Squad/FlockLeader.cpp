/*
 * Turns joystick input into movement of the leader point. The joystick callbacks only store state:
 * start and stop switch m_move, and a change stores a world direction in m_offsetNew, which Update
 * applies each frame while m_move is set. Change and stop also set the game manager's IsMoving,
 * which the soldiers read. Registration in Start is paired with deregistration in OnDestroy.
 */
#include "game/Squad/FlockLeader.h"

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "game/Config/ConfigParams.h"
#include "game/Flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

void FlockLeader::Awake()
{
    m_virtualJoystick = GetGameObject()->GetComponent<MWGameplay::MWVirtualJoystick>();
    m_camera = Engine::Camera::Main();
    Init();
}

void FlockLeader::Init()
{
    // Copied once per Init call, so a later change of the tuned speed has no effect until Init
    // runs again.
    m_moveSpeed = ConfigParams::Instance().m_playerMoveSpeed + SPEED_OFFSET;
}

void FlockLeader::Start()
{
    if (GameManager* manager = GameManager::IfExists())
        manager->PointToFollow = this;
    // A joystick added after this component was not there to be found when it was created.
    if (!m_virtualJoystick)
        m_virtualJoystick = GetGameObject()->GetComponent<MWGameplay::MWVirtualJoystick>();
    if (MWGameplay::MWVirtualJoystick* joystick = m_virtualJoystick.Get())
        joystick->RegisterControllable(this);
    else
        Engine::Log::Warning("FlockLeader: no MWVirtualJoystick on '" + GetGameObject()->Name() +
                             "'; the leader point will not move");
}

void FlockLeader::Update()
{
    Move(m_offsetNew);
}

void FlockLeader::OnDestroy()
{
    if (MWGameplay::MWVirtualJoystick* joystick = m_virtualJoystick.Get())
        joystick->DeregisterControllable(this);
}

void FlockLeader::ControlStart()
{
    // The direction is not reset, so until the first change arrives the point moves along the last
    // one stored.
    m_move = true;
}

void FlockLeader::ControlChanged(Engine::Vector2 offset)
{
    if (GameManager* manager = GameManager::IfExists())
        manager->IsMoving = true;
    m_offsetNew = GetNormalizeInputOffset(offset);
}

void FlockLeader::ControlStop()
{
    if (GameManager* manager = GameManager::IfExists())
        manager->IsMoving = false;
    m_move = false;
}

Engine::Vector3 FlockLeader::GetNormalizeInputOffset(Engine::Vector2 offset)
{
    // The camera may come after this object (another scene, or later in the same one).
    if (!m_camera)
        m_camera = Engine::Camera::Main();
    const Engine::Camera* camera = m_camera.Get();
    const float heading = camera ? camera->GetTransform()->EulerAngles().y : 0.0f;
    // The stick's x and y are turned as a flat vector, and y then becomes ground z. With a heading
    // of 90 degrees, stick up (0, 1) turns to (1, 0) and gives (1, 0, 0).
    const Engine::Vector3 turned =
        Engine::Quat::AngleAxis(-heading, Engine::Vec3::FORWARD) * Engine::Vector3(offset.x, offset.y, 0.0f);
    // Normalising drops how far the stick is pushed: (0.3, 0.4) and (0.6, 0.8) give the same
    // speed.
    const Engine::Vector2 direction = Engine::Vec2::Normalize(Engine::Vector2(turned.x, turned.y));
    return Engine::Vector3(direction.x, 0.0f, direction.y);
}

void FlockLeader::Move(const Engine::Vector3& offset)
{
    if (!m_move)
        return;
    Engine::Transform* transform = GetTransform();
    transform->SetPosition(transform->Position() + offset * m_moveSpeed * Engine::Time::DeltaTime());
}

MWGameplay::MWVirtualJoystick* FlockLeader::VirtualJoystick() const
{
    return m_virtualJoystick.Get();
}

Engine::Camera* FlockLeader::GetCamera() const
{
    return m_camera.Get();
}
