#pragma once
// The physical body a dead enemy leaves behind: jointed rigid bodies under one root object, the
// first of them (self first, then depth-first) being the root body that the pushes act on.
//
// Each time a ragdoll is placed it despawns itself after ConfigParams::m_ragdollDespawnTimer
// seconds of scaled time. A ragdoll that belongs to a RagdollPool goes back to it (switched
// off, to be placed again); any other is destroyed. A ragdoll without a rigid body pushes
// nothing and says so.

#include "platform/core/MathTypes.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine
{
class Rigidbody;
class Transform;
} // namespace Engine
class RagdollPool;

class Ragdoll : public Engine::Behaviour
{
public:
    // Bounds of the random multipliers of a push.
    static constexpr float MIN_X = 3.0f;
    static constexpr float MAX_X = 5.0f;
    static constexpr float MIN_Y = 3.0f;
    static constexpr float MAX_Y = 5.0f;

    // An impulse on the root body away from where `character` faces, plus a vertical part:
    // (-f.x r1 forceX, r2 forceY, -f.z r1 forceX), f the character's normalised forward, r1 and
    // r2 drawn in that order from [MIN_X, MAX_X] and [MIN_Y, MAX_Y].
    void ApplyForce(Engine::Transform* character, float forceX, float forceY);
    // An explosion force on the root body, centred at `explosionPosition`, reaching
    // ConfigParams::m_tankExplosionRadius.
    void ApplyExplosionForce(const Engine::Vector3& explosionPosition, float forcePower);
    // Ends the ragdoll's time in the stage: back to its pool, or destroyed.
    void DeSpawn();

    Engine::Rigidbody* Root() const;
    bool IsPooled() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    friend class RagdollPool;

    // A body's pose as the template gave it, to put it back when the ragdoll is reused.
    struct Part
    {
        Engine::Ref<Engine::Transform> transform;
        Engine::Ref<Engine::Rigidbody> body;
        Engine::Vector3 localPosition;
        Engine::Quaternion localRotation;
    };

    // While switched off: the ragdoll at that pose, its bodies as authored and at rest.
    void ResetPose(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    Engine::Routine DeSpawnAfter(float seconds);
    // The root body, or null with an error saying what could not be done.
    Engine::Rigidbody* RootFor(const char* what) const;

    Engine::Ref<Engine::Rigidbody> m_root;
    std::vector<Part> m_parts;
    Engine::Ref<RagdollPool> m_pool;
    Engine::RoutineHandle m_despawnCR;
};
