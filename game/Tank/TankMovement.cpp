/*
 * Drives the tank by letting the squad leader's movement run and then correcting its result. Start
 * finds the joystick and registers the tank with it. Each update then notes the position, lets
 * FlockLeader move the transform, pulls the result back to the navigation mesh and turns the hull.
 * The order matters, since the correction needs the position from before the move.
 */
#include "game/Tank/TankMovement.h"

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "game/Config/ConfigParams.h"
#include "platform/core/Log.h"
#include "platform/core/Vec3.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void TankMovement::Reflect(Engine::Fields& fields)
{
    FlockLeader::Reflect(fields);
    fields.Field("m_rotationPivot", m_rotationPivot);
    fields.Field("m_rotationSpeed", m_rotationSpeed);
}

void TankMovement::Init()
{
    m_moveSpeed = ConfigParams::Instance().m_tankMoveSpeed;
}

void TankMovement::Start()
{
    // Unlike the leader point, the tank is not the point the squad follows.
    if (!m_virtualJoystick)
        m_virtualJoystick = GetGameObject()->GetComponent<MWGameplay::MWVirtualJoystick>();
    if (MWGameplay::MWVirtualJoystick* joystick = m_virtualJoystick.Get())
        joystick->RegisterControllable(this);
    else
        Engine::Log::Warning("TankMovement: no MWVirtualJoystick on '" + GetGameObject()->Name() +
                             "'; the tank will not move");
}

void TankMovement::Update()
{
    const Engine::Vector3 before = GetTransform()->Position();
    FlockLeader::Update();
    KeepOnMesh(before);
    Rotate();
}

void TankMovement::KeepOnMesh(const Engine::Vector3& before)
{
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 after = transform->Position();
    if (after == before)
        return;
    Engine::Vector3 hit;
    // Only x and z come from the mesh, so the tank keeps its own height. If the new point has no
    // mesh in reach but the old one had, the step is undone; if neither had, the step stands.
    if (Engine::NavMesh::SamplePosition(after, MESH_REACH, hit))
    {
        after.x = hit.x;
        after.z = hit.z;
        transform->SetPosition(after);
    }
    else if (Engine::NavMesh::SamplePosition(before, MESH_REACH, hit))
        transform->SetPosition(before);
}

void TankMovement::Rotate()
{
    Engine::Transform* pivot = m_rotationPivot.Get();
    // A zero offset gives no direction to face.
    if (!pivot || m_offsetNew == Engine::Vec3::ZERO)
        return;
    pivot->SetForward(m_offsetNew);
}

Engine::Transform* TankMovement::RotationPivot() const
{
    return m_rotationPivot.Get();
}
