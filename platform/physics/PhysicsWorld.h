#pragma once
// The physics subsystem: one Bullet world per process, fed by the Collider and Rigidbody
// components. It joins the frame the first time a component needs it and forgets everything on
// a world reset (settings included).
//
// Each fixed step:
//   1. colliders waiting for a body are placed; Transforms changed since the last step are
//      copied in (teleports, without sweeping), as are layer changes and pending moves; joints
//      whose bodies are both in the world get their constraints;
//   2. Bullet steps once by the fixed delta time (joints broken by it leave);
//   3. every awake dynamic body writes its pose back to its Transform;
//   4. the touching pairs are read from Bullet's contact manifolds, with the triggers fast bodies
//      touched on their way, into a snapshot and compared with the previous step's, giving
//      enter, stay and exit;
//   5. the notifications are delivered on the main thread (see ContactNotifier).
//
// Only pairs somebody listens to are tracked (a behaviour on either side's object, or its body's
// object, overrides a hook of the kind): a listener that arrives during a contact hears it begin.
// A solid pair is reported only when one side is a dynamic (non-kinematic) body; a pair with a
// trigger is reported whatever the sides are, so triggers moved by their Transforms detect static
// and kinematic colliders. Colliders of the same body never pair. Layers pair as the collision
// matrix says. Removing or moving a static collider, or removing a body, wakes the sleeping
// bodies around it (Bullet would leave them floating).
//
// Bodies are cheapest when they join complete (as loaders and Instantiate build them: components
// first, then activation): each change of a body already in the world re-files it in Bullet.
//
// Helpers with one job each: PhysicsBackend (the Bullet objects), PhysicsConfig (the settings in
// force), PhysicsLookup (from Bullet objects to components), BodyShape and BodyProperties (a
// body's Bullet twin), ContactCollector (step 4). This class keeps the lists of what is in the
// world and moves components in and out of it (PhysicsWorldColliders.cpp, PhysicsWorldBodies.cpp),
// hands settings changes to Bullet (PhysicsWorldSettings.cpp) and runs the step
// (PhysicsWorldStep.cpp).

#include "platform/core/MathTypes.h"
#include "platform/physics/ContactNotifier.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsConfig.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/FrameSystem.h"

#include <LinearMath/btAlignedObjectArray.h>

#include <memory>
#include <string_view>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btDbvtBroadphase;
struct btDbvtNode;

namespace Engine
{

class Collider;
class Joint;
class PhysicsBackend;
class Rigidbody;

class PhysicsWorld final : public FrameSystem
{
public:
    // Sizes below this are raised to it, so that no shape is degenerate.
    static constexpr float MIN_DIMENSION = 1e-4f;
    // A solid contact counts while the surfaces are at most this far apart.
    static constexpr float CONTACT_OFFSET = 0.01f;

    static PhysicsWorld& Get();

    // Every joint component counts itself while it exists, enabled or not, so that the world
    // can make room for it before it links (see ReserveJointRoom).
    void NoteJointMade();
    void NoteJointGone();

    void PhysicsStep(float dt) override;

    // Components join, change and leave.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider); // shape, trigger flag or scale changed
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void ConfigureBody(Rigidbody& body);   // mass, drag, gravity, constraints, detection mode
    void RefreshBodyKind(Rigidbody& body); // the kinematic flag changed
    void AddJoint(Joint& joint);           // linked at a step once both its bodies are in the world
    void RemoveJoint(Joint& joint);        // its constraint leaves Bullet at once
    void RefreshJoint(Joint& joint);       // its data changed: checked and linked anew

    // Settings
    Vector3 Gravity() const { return m_config.Gravity(); }
    void SetGravity(const Vector3& gravity);
    bool LayersCollide(int32_t a, int32_t b) const { return m_config.LayersCollide(a, b); }
    void SetLayersCollide(int32_t a, int32_t b, bool collide);
    int32_t LayerCollisionMask(int32_t layer) const { return m_config.LayerCollisionMask(layer); }
    int32_t SolverIterations() const { return m_config.SolverIterations(); }
    void SetSolverIterations(int32_t iterations);
    bool QueriesHitTriggers() const { return m_config.QueriesHitTriggers(); }
    void SetQueriesHitTriggers(bool hit) { m_config.SetQueriesHitTriggers(hit); }
    bool IncludesTriggers(QueryTriggerInteraction triggers) const
    {
        return m_config.IncludesTriggers(triggers);
    }
    bool ApplySettings(const PhysicsSettings& settings, std::string_view source);
    PhysicsSettings CurrentSettings() const { return m_config.Current(); }

    // Copies Transforms changed since the last step into the world (the step does it anyway).
    void SyncTransforms();

    // For queries: null until a component has needed the world.
    btDiscreteDynamicsWorld* BulletWorld();
    btDbvtBroadphase* Broadphase();
    btAlignedObjectArray<const btDbvtNode*>& QueryStack();

    // Collider pairs touching after the last step that somebody listens to.
    size_t TouchingPairCount() const { return m_tracker.PairCount(); }

private:
    PhysicsWorld();
    ~PhysicsWorld() override;

    PhysicsBackend& EnsureBackend();
    void EnsureRegistered();
    void Reset();

    // Placement of colliders
    void Place(Collider& collider, bool allowJoining);
    void Unplace(Collider& collider);
    bool EnsureShape(Collider& collider, bool forBody);
    Rigidbody* FindBodyFor(const Collider& collider, bool allowJoining) const;
    void AttachToBody(Collider& collider, Rigidbody& body);
    void AddStandalone(Collider& collider);
    void AddPending(Collider& collider);
    void RemoveFromList(std::vector<Collider*>& list, Collider& collider);
    void PlacePending();
    void RefreshAll(std::vector<Collider*>& colliders);

    // Bodies
    void GatherColliders(Rigidbody& body);
    void ReleaseColliders(Rigidbody& body);
    void RebuildBodyShape(Rigidbody& body);
    void ApplyBodyProperties(Rigidbody& body);
    void AddToBullet(Rigidbody& body);
    void TeleportBody(Rigidbody& body);

    // Layers
    void RefilterLayers(uint32_t layers);
    void ReAddStandalone(Collider& collider);
    void ReAddBody(Rigidbody& body);

    // Joints (PhysicsWorldJoints.cpp)
    void WaitForBodies(Joint& joint);
    void ReserveJointRoom();
    void LinkWaitingJoints(float dt);
    void LinkJoint(Joint& joint, Rigidbody& body, Rigidbody* connected, float dt);
    void UnlinkJoint(Joint& joint);
    void UnlinkJointsOf(Rigidbody& body);
    void BreakJoints();
    void RemoveFromList(std::vector<Joint*>& list, Joint& joint);
    void ListJointOf(Rigidbody& body, Joint& joint);
    void UnlistJointOf(Rigidbody& body, Joint& joint);

    // The step
    void SyncAll();
    void SyncBody(Rigidbody& body);
    void SyncParts(Rigidbody& body);
    void ApplyMoves(Rigidbody& body);
    void SyncStandalone(Collider& collider);
    void WriteBack();
    void WriteBack(Rigidbody& body);

    std::unique_ptr<PhysicsBackend> m_backend;
    PhysicsConfig m_config;
    std::vector<Rigidbody*> m_bodies;
    std::vector<Collider*> m_standalone;
    std::vector<Collider*> m_pending;
    std::vector<Collider*> m_scratchColliders;
    std::vector<Collider*> m_toRefresh;
    Rigidbody* m_batching = nullptr; // the body whose shape is rebuilt once, after gathering
    std::vector<Joint*> m_waitingJoints;
    std::vector<Joint*> m_linkedJoints;
    // The linked joints of each body that has some, in the slot its Bullet twin's second user
    // index names (-1: none); slots are reused, so that bodies coming and going do not allocate.
    std::vector<std::vector<Joint*>> m_jointsOfBody;
    std::vector<int> m_freeJointSlots;
    size_t m_jointsMade = 0;
    // A limb body holds a few joints (a chest: neck, arms and spine); more grow its list once.
    static constexpr size_t JOINTS_PER_BODY_RESERVED = 4;
    ContactTracker m_tracker;
    ContactNotifier m_notifier;

    float m_dampingStep = 0.0f; // the step length the bodies' damping was computed for
    uint32_t m_nextSerial = 0;
    uint32_t m_seenLayerChanges = 0; // GameObject::LayerChanges() at the last sync
    bool m_layersChanged = false;
    bool m_registered = false;
    bool m_delivering = false;
    bool m_syncingForQueries = false;
};

} // namespace Engine
