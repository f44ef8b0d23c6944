#pragma once
// The tank's driving: the squad's leader-point movement applied to the tank. While the joystick
// is held the tank moves at ConfigParams' tank speed in the last direction given (turned by the
// camera's heading, as for the leader point), and the hull (m_rotationPivot) faces that direction
// at once. It listens to the joystick on its own object from its first update; the joystick's
// calls reach it even while it is disabled, so the direction is current when driving begins, but
// it moves only while enabled, that is while the tank is driven. It moves by transform, so walls
// do not stop it, but it keeps to the navigation mesh: a step that would leave the mesh ends at
// the mesh's nearest point (the tank slides along the stage's edge), so that the soldiers who
// come out of it at the explosion stand where they can walk. Where there is no mesh under the
// tank at all, it moves freely.

#include "game/Squad/FlockLeader.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class Transform;
}

class TankMovement : public FlockLeader
{
public:
    // How far off the mesh a point may be and still count as on it, in units.
    static constexpr float MESH_REACH = 1.0f;

    void Reflect(Engine::Fields& fields) override;

    // Faces the hull along the last direction; with none yet, the hull keeps its rotation.
    void Rotate();

    // Pulls the tank, just moved from `before`, back onto the navigation mesh.
    void KeepOnMesh(const Engine::Vector3& before);

    Engine::Transform* RotationPivot() const;
    float RotationSpeed() const { return m_rotationSpeed; }

protected:
    void Init() override;
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> m_rotationPivot;
    float m_rotationSpeed = 10.0f; // authored; the turn is immediate
};
