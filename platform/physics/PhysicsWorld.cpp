#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SweptDynamicsWorld.h"

#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionPairFilter.h"
#include "platform/physics/FiniteCheck.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine
{

using BulletConvert::FromBullet;
using BulletConvert::ToBullet;

namespace
{
// Bullet's pools, sized so that a busy stage (thousands of bodies and shots) stays inside them
// instead of falling back to the heap every step.
constexpr int MANIFOLD_POOL_SIZE = 8192;
constexpr int ALGORITHM_POOL_SIZE = 8192;
// Below these speeds (per second) for two seconds a body falls asleep.
constexpr float SLEEP_LINEAR_SPEED = 0.1f;
constexpr float SLEEP_ANGULAR_SPEED = 0.1f;
// A body without solid colliders still needs an inertia: that of a unit sphere.
constexpr float UNIT_SPHERE_INERTIA = 0.4f;
// Compounds with more parts than this keep a tree of their parts' boxes.
constexpr int COMPOUND_TREE_MIN_PARTS = 8;

btDefaultCollisionConstructionInfo CollisionPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = MANIFOLD_POOL_SIZE;
    info.m_defaultMaxCollisionAlgorithmPoolSize = ALGORITHM_POOL_SIZE;
    return info;
}

// The shape of a body with no solid colliders. Never destroyed: bodies torn down at process
// exit still point at it.
btCollisionShape* EmptyShape()
{
    static btEmptyShape* shape = new btEmptyShape();
    return shape;
}

int GroupOf(int32_t layer)
{
    return static_cast<int>(1u << layer);
}

// Bullet's damping keeps (1 - d)^dt of the velocity each step; drag keeps (1 - drag dt).
float DampingFor(float drag, float dt)
{
    if (drag <= 0.0f || dt <= 0.0f)
        return 0.0f;
    float keep = 1.0f - drag * dt;
    if (keep <= 0.0f)
        return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / dt);
}

btTransform PoseOfTransform(const Transform& transform, const Vector3& localCenter)
{
    return ToBullet(transform.TransformPoint(localCenter), transform.Rotation());
}
} // namespace

struct PhysicsWorld::Backend
{
    Backend()
        : configuration(CollisionPools()), dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration)
    {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders sleep; the ones that move get their boxes updated when they do.
        world.setForceUpdateAllAabbs(false);
        // With thousands of moving proxies (shots), finding new pairs tree against tree once per
        // step is cheaper than once per moved proxy.
        broadphase.m_deferedcollide = true;
        // Shots against boxes are the most common pair: Bullet's closed-form sphere-box test
        // instead of the general iterative one it uses by default.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    }

    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox; // outlive the dispatcher that uses them
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptDynamicsWorld world;
    CollisionPairFilter filter;
    btAlignedObjectArray<const btDbvtNode*> queryStack;
};

PhysicsWorld& PhysicsWorld::Get()
{
    // Never destroyed: components torn down when the process exits still leave the world.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld()
{
    m_matrix.fill(~0u);
    World::Get().AddResetHook([this] { Reset(); });
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset()
{
    // Components are torn down before reset hooks run, so every list is empty by now.
    m_bodies.clear();
    m_standalone.clear();
    m_pending.clear();
    m_tracker.Clear();
    m_backend.reset();
    m_gravity = Vector3(0.0f, -9.81f, 0.0f);
    m_matrix.fill(~0u);
    m_solverIterations = 10;
    m_queriesHitTriggers = true;
    m_dampingStep = 0.0f;
    m_registered = false;
    m_delivering = false;
}

PhysicsWorld::Backend& PhysicsWorld::EnsureBackend()
{
    if (!m_backend)
    {
        m_backend = std::make_unique<Backend>();
        m_backend->world.setGravity(ToBullet(m_gravity));
        m_backend->world.getSolverInfo().m_numIterations = m_solverIterations;
    }
    return *m_backend;
}

void PhysicsWorld::EnsureRegistered()
{
    EnsureBackend();
    if (m_registered)
        return;
    World::Get().AddSystem(this);
    m_registered = true;
}

btDiscreteDynamicsWorld* PhysicsWorld::BulletWorld()
{
    return m_backend ? &m_backend->world : nullptr;
}

btDbvtBroadphase* PhysicsWorld::Broadphase()
{
    return m_backend ? &m_backend->broadphase : nullptr;
}

btAlignedObjectArray<const btDbvtNode*>& PhysicsWorld::QueryStack()
{
    return EnsureBackend().queryStack;
}

// ---------------------------------------------------------------------------------------------
// Lookups

btTransform PhysicsWorld::WorldTransformOf(const Collider& collider)
{
    if (collider.m_placement == Collider::Placement::ATTACHED && collider.m_body && collider.m_body->m_body)
        return collider.m_body->m_body->getWorldTransform() *
               ToBullet(collider.m_localPosition, collider.m_localRotation);
    if (collider.m_placement == Collider::Placement::STANDALONE && collider.m_object)
        return collider.m_object->getWorldTransform();
    return PoseOfTransform(*collider.GetTransform(), collider.LocalCenter());
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int partIndex)
{
    if (object->getUserIndex() == COLLIDER_OBJECT)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != BODY_OBJECT)
        return nullptr;
    auto* body = static_cast<Rigidbody*>(object->getUserPointer());
    if (body->m_parts.empty())
        return nullptr;
    if (!body->m_compound)
        return body->m_parts[0];
    if (partIndex < 0 || static_cast<size_t>(partIndex) >= body->m_parts.size())
        return nullptr;
    return body->m_parts[partIndex];
}

Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == BODY_OBJECT)
        return static_cast<Rigidbody*>(object->getUserPointer());
    if (object->getUserIndex() == COLLIDER_OBJECT)
        return static_cast<Collider*>(object->getUserPointer())->m_body;
    return nullptr;
}

const btCollisionShape* PhysicsWorld::ShapeOf(const Collider& collider)
{
    return collider.m_shape.get();
}

const std::vector<Collider*>& PhysicsWorld::PartsOf(const Rigidbody& body)
{
    return body.m_parts;
}

bool PhysicsWorld::IncludesTriggers(QueryTriggerInteraction triggers) const
{
    switch (triggers)
    {
    case QueryTriggerInteraction::IGNORE:
        return false;
    case QueryTriggerInteraction::COLLIDE:
        return true;
    default:
        return m_queriesHitTriggers;
    }
}

int32_t PhysicsWorld::MaskOfLayer(int32_t layer) const
{
    return static_cast<int32_t>(m_matrix[layer]);
}

namespace
{
// Wakes the sleeping dynamic bodies whose boxes meet a box.
class SleeperWaker final : public btDbvt::ICollide
{
public:
    void Process(const btDbvtNode* leaf) override
    {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!object->isStaticOrKinematicObject() && !object->isActive())
            object->activate();
    }
};
} // namespace

// Bullet wakes no one when a collider goes or moves: bodies resting on it would float.
void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object)
{
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy)
        return;
    SleeperWaker waker;
    const btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    for (btDbvt& tree : m_backend->broadphase.m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, box, m_backend->queryStack, waker);
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::AddCollider(Collider& collider)
{
    if (collider.m_placement != Collider::Placement::NONE)
        return;
    EnsureRegistered();
    if (++m_nextSerial == 0)
        ++m_nextSerial;
    collider.m_serial = m_nextSerial;
    Place(collider, true);
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    Unplace(collider);
}

void PhysicsWorld::RefreshCollider(Collider& collider)
{
    if (collider.m_placement == Collider::Placement::NONE)
        return;
    // The serial stays: a pair that still touches after the change is a stay, not a new enter.
    Unplace(collider);
    Place(collider, false);
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider, const Rigidbody* leaving,
                                     bool allowJoining) const
{
    for (Transform* t = collider.GetTransform(); t; t = t->Parent())
    {
        Rigidbody* body = t->GetGameObject()->GetComponent<Rigidbody>();
        if (!body || body == leaving)
            continue;
        if (body->m_inWorld)
            return body;
        // A body on an active object that has not joined yet is being enabled right now (its
        // object's components are enabled in order); it will gather the collider.
        if (allowJoining && body->GetGameObject()->ActiveInHierarchy() && !body->IsBeingDestroyed())
            return body;
    }
    return nullptr;
}

bool PhysicsWorld::EnsureShape(Collider& collider, bool forBody)
{
    const Vector3 scale = collider.GetTransform()->LossyScale();
    const bool bodyMatters = collider.ShapeDependsOnBody();
    if (collider.m_shape && !collider.m_shapeDirty && collider.m_shapeScale == scale &&
        (!bodyMatters || collider.m_shapeForBody == forBody))
        return true;
    collider.m_shape.reset();
    collider.m_shapeScale = scale;
    collider.m_shapeForBody = forBody;
    collider.m_shapeDirty = false;
    if (!IsFinite(scale))
    {
        Log::Error(collider.Describe() + ": the Transform's scale is not finite; the collider is left out");
        return false;
    }
    collider.m_shape = collider.BuildShape(scale, forBody);
    return collider.m_shape != nullptr;
}

void PhysicsWorld::Place(Collider& collider, bool allowJoining)
{
    Rigidbody* body = FindBodyFor(collider, nullptr, allowJoining);
    if (body && !body->m_inWorld)
    {
        AddPending(collider);
        return;
    }
    if (!EnsureShape(collider, body && !collider.m_isTrigger))
    {
        collider.m_placement = Collider::Placement::INVALID;
        return;
    }
    if (body)
        AttachToBody(collider, *body);
    else
        AddStandalone(collider);
}

void PhysicsWorld::AttachToBody(Collider& collider, Rigidbody& body)
{
    collider.m_body = &body;
    collider.m_bodyHooks = HookSummary{};
    collider.m_onBodyObject = collider.GetGameObject() == body.GetGameObject();
    body.m_attached.push_back(&collider);
    if (collider.m_isTrigger)
    {
        // A trigger stays a volume of its own that follows its Transform, reporting the body.
        AddStandalone(collider);
        return;
    }
    collider.m_placement = Collider::Placement::ATTACHED;
    collider.m_layer = collider.Layer();
    collider.m_transformVersion = collider.GetTransform()->Version();
    body.m_parts.push_back(&collider);
    if (m_batching != &body)
        RebuildBodyShape(body);
}

void PhysicsWorld::AddStandalone(Collider& collider)
{
    if (!collider.m_object)
        collider.m_object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.m_object;
    object.setCollisionShape(collider.m_shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.m_isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setUserIndex(COLLIDER_OBJECT);
    object.setUserPointer(&collider);
    object.setWorldTransform(PoseOfTransform(*collider.GetTransform(), collider.LocalCenter()));
    // Triggers stay awake so that they are tested against static and sleeping colliders too.
    object.forceActivationState(collider.m_isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    collider.m_layer = collider.Layer();
    collider.m_transformVersion = collider.GetTransform()->Version();
    m_backend->world.addCollisionObject(&object, GroupOf(collider.m_layer), MaskOfLayer(collider.m_layer));
    collider.m_placement = Collider::Placement::STANDALONE;
    collider.m_listIndex = m_standalone.size();
    m_standalone.push_back(&collider);
}

void PhysicsWorld::AddPending(Collider& collider)
{
    collider.m_placement = Collider::Placement::PENDING;
    collider.m_listIndex = m_pending.size();
    m_pending.push_back(&collider);
}

void PhysicsWorld::RemoveFromList(std::vector<Collider*>& list, Collider& collider)
{
    const size_t index = collider.m_listIndex;
    Collider* last = list.back();
    list[index] = last;
    last->m_listIndex = index;
    list.pop_back();
}

void PhysicsWorld::Unplace(Collider& collider)
{
    Rigidbody* body = collider.m_body;
    switch (collider.m_placement)
    {
    case Collider::Placement::STANDALONE:
        if (!collider.m_isTrigger)
            WakeBodiesAround(*collider.m_object);
        m_backend->world.removeCollisionObject(collider.m_object.get());
        RemoveFromList(m_standalone, collider);
        break;
    case Collider::Placement::ATTACHED:
        std::erase(body->m_parts, &collider);
        collider.m_childIndex = -1;
        break;
    case Collider::Placement::PENDING:
        RemoveFromList(m_pending, collider);
        break;
    default:
        break;
    }
    collider.m_placement = Collider::Placement::NONE;
    collider.m_body = nullptr;
    if (!body)
        return;
    std::erase(body->m_attached, &collider);
    if (!collider.m_isTrigger && !body->m_leaving && m_batching != body)
        RebuildBodyShape(*body);
}

void PhysicsWorld::PlacePending()
{
    while (!m_pending.empty())
    {
        Collider& collider = *m_pending.back();
        Unplace(collider);
        if (collider.IsLive() && collider.GetGameObject()->ActiveInHierarchy())
            Place(collider, false);
    }
}

void PhysicsWorld::RefreshAll(std::vector<Collider*>& colliders)
{
    for (Collider* collider : colliders)
        RefreshCollider(*collider);
    colliders.clear();
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::AddBody(Rigidbody& body)
{
    if (body.m_inWorld)
        return;
    EnsureRegistered();
    if (!body.m_body)
    {
        btRigidBody::btRigidBodyConstructionInfo info(body.m_mass, nullptr, EmptyShape());
        body.m_body = std::make_unique<btRigidBody>(info);
        body.m_body->setUserIndex(BODY_OBJECT);
        body.m_body->setUserPointer(&body);
    }
    body.m_inWorld = true;
    body.m_transform = body.GetTransform();
    body.m_listIndex = m_bodies.size();
    m_bodies.push_back(&body);

    // Colliders enabled before the body (earlier on the same object) or held by a body further
    // up move over to it; its shape is built once, after all of them.
    m_batching = &body;
    m_scratchColliders.clear();
    body.GetGameObject()->GetComponentsInChildren<Collider>(m_scratchColliders);
    for (Collider* collider : m_scratchColliders)
    {
        if (collider->m_placement == Collider::Placement::NONE || collider->m_body == &body)
            continue;
        if (FindBodyFor(*collider, nullptr, false) != &body)
            continue;
        Unplace(*collider);
        Place(*collider, false);
    }
    m_batching = nullptr;
    RebuildBodyShape(body);
    ApplyBodyProperties(body);
    TeleportBody(body);
    body.m_body->setLinearVelocity(ToBullet(body.m_velocity) * body.m_body->getLinearFactor());
    body.m_body->setAngularVelocity(ToBullet(body.m_angularVelocity) * body.m_body->getAngularFactor());
    AddToBullet(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body)
{
    if (!body.m_inWorld)
        return;
    btRigidBody& rigid = *body.m_body;
    body.m_velocity = FromBullet(rigid.getLinearVelocity());
    body.m_angularVelocity = FromBullet(rigid.getAngularVelocity());
    WakeBodiesAround(rigid);
    m_backend->world.removeRigidBody(&rigid);
    Rigidbody* last = m_bodies.back();
    m_bodies[body.m_listIndex] = last;
    last->m_listIndex = body.m_listIndex;
    m_bodies.pop_back();
    body.m_inWorld = false;
    body.m_hasMovePosition = body.m_hasMoveRotation = false;
    rigid.setCollisionShape(EmptyShape());
    body.m_compound.reset();

    // The body's colliders go with it when its object is being deactivated (their own OnDisable
    // follows); when only the body goes, they move to the next body up or become static.
    const bool objectLeaving = !body.GetGameObject()->ActiveInHierarchy();
    body.m_leaving = true;
    m_scratchColliders.assign(body.m_attached.begin(), body.m_attached.end());
    for (Collider* collider : m_scratchColliders)
    {
        Unplace(*collider);
        if (objectLeaving)
            AddPending(*collider);
        else
            Place(*collider, false);
    }
    body.m_parts.clear();
    body.m_attached.clear();
    body.m_leaving = false;
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& body)
{
    btRigidBody& rigid = *body.m_body;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = EmptyShape();
    const std::vector<Collider*>& parts = body.m_parts;
    if (parts.size() == 1 && parts[0]->m_onBodyObject && parts[0]->LocalCenter() == Vector3{})
    {
        parts[0]->m_childIndex = 0;
        parts[0]->m_localPosition = Vector3{};
        parts[0]->m_localRotation = Quat::IDENTITY;
        shape = parts[0]->m_shape.get();
    }
    else if (!parts.empty())
    {
        const int count = static_cast<int>(parts.size());
        compound = std::make_unique<btCompoundShape>(count > COMPOUND_TREE_MIN_PARTS, count);
        for (int i = 0; i < count; ++i)
        {
            Collider& part = *parts[i];
            part.m_childIndex = i;
            const Transform& bodyTransform = *body.GetTransform();
            const Quaternion toBody = Quat::Inverse(bodyTransform.Rotation());
            part.m_localPosition =
                toBody * (part.GetTransform()->TransformPoint(part.LocalCenter()) - bodyTransform.Position());
            part.m_localRotation = toBody * part.GetTransform()->Rotation();
            compound->addChildShape(ToBullet(part.m_localPosition, part.m_localRotation), part.m_shape.get());
        }
        shape = compound.get();
    }
    if (rigid.getBroadphaseHandle())
        WakeBodiesAround(rigid); // whatever rested on the old shape
    rigid.setCollisionShape(shape);
    body.m_hasChildParts =
        std::any_of(parts.begin(), parts.end(), [](const Collider* p) { return !p->m_onBodyObject; });
    if (btBroadphaseProxy* proxy = rigid.getBroadphaseHandle())
    {
        // Cached pair algorithms were made for the old shape.
        m_backend->world.getPairCache()->cleanProxyFromPairs(proxy, &m_backend->dispatcher);
        m_backend->world.updateSingleAabb(&rigid);
        rigid.activate();
    }
    body.m_compound = std::move(compound);
    // The inertia and the swept radius depend on the shape.
    if (body.m_inWorld && m_batching != &body)
        ApplyBodyProperties(body);
}

void PhysicsWorld::UpdatePartPose(Rigidbody& body, Collider& part)
{
    const Transform& bodyTransform = *body.GetTransform();
    const Quaternion toBody = Quat::Inverse(bodyTransform.Rotation());
    part.m_localPosition =
        toBody * (part.GetTransform()->TransformPoint(part.LocalCenter()) - bodyTransform.Position());
    part.m_localRotation = toBody * part.GetTransform()->Rotation();
    if (body.m_compound && part.m_childIndex >= 0)
    {
        body.m_compound->updateChildTransform(part.m_childIndex,
                                              ToBullet(part.m_localPosition, part.m_localRotation), true);
        body.m_body->activate();
    }
}

void PhysicsWorld::ApplyBodyProperties(Rigidbody& body)
{
    btRigidBody& rigid = *body.m_body;
    const int flags = rigid.getCollisionFlags();
    if (body.m_isKinematic)
    {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = rigid.getCollisionShape();
        if (shape == EmptyShape())
            inertia.setValue(1, 1, 1), inertia *= UNIT_SPHERE_INERTIA * body.m_mass;
        else
            shape->calculateLocalInertia(body.m_mass, inertia);
        rigid.setMassProps(body.m_mass, inertia);
        if (rigid.getActivationState() != ISLAND_SLEEPING)
            rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
    }
    rigid.updateInertiaTensor();
    // Spinning bodies keep their angular velocity as given (no gyroscopic torque): cheaper, and
    // what game code setting angular velocities expects.
    rigid.setFlags(rigid.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);

    if (body.m_useGravity)
    {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBullet(m_gravity));
    }
    else
    {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }

    const auto constraints = body.Constraints();
    auto freeAxis = [constraints](RigidbodyConstraints flag)
    { return HasConstraint(constraints, flag) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(freeAxis(RigidbodyConstraints::FREEZE_POSITION_X),
                                    freeAxis(RigidbodyConstraints::FREEZE_POSITION_Y),
                                    freeAxis(RigidbodyConstraints::FREEZE_POSITION_Z)));
    rigid.setAngularFactor(btVector3(freeAxis(RigidbodyConstraints::FREEZE_ROTATION_X),
                                     freeAxis(RigidbodyConstraints::FREEZE_ROTATION_Y),
                                     freeAxis(RigidbodyConstraints::FREEZE_ROTATION_Z)));
    rigid.setSleepingThresholds(SLEEP_LINEAR_SPEED, SLEEP_ANGULAR_SPEED);
    ApplyDamping(body);
    ApplyContinuousDetection(body);
}

void PhysicsWorld::ApplyDamping(Rigidbody& body)
{
    const float dt = m_dampingStep > 0.0f ? m_dampingStep : Time::FixedDeltaTime();
    body.m_body->setDamping(DampingFor(body.m_drag, dt), DampingFor(body.m_angularDrag, dt));
}

void PhysicsWorld::ApplyContinuousDetection(Rigidbody& body)
{
    btRigidBody& rigid = *body.m_body;
    btCollisionShape* shape = rigid.getCollisionShape();
    if (body.m_collisionDetectionMode != CollisionDetectionMode::CONTINUOUS || shape == EmptyShape())
    {
        rigid.setCcdMotionThreshold(0.0f);
        rigid.setCcdSweptSphereRadius(0.0f);
        return;
    }
    // A body that moves more than half its thinnest size in a step is swept with a sphere a
    // little smaller than that size, so that it stops at the first surface on its way.
    btVector3 min;
    btVector3 max;
    btTransform identity;
    identity.setIdentity();
    shape->getAabb(identity, min, max);
    const btVector3 half = (max - min) * 0.5f;
    const float thinnest = std::max(std::min(half.x(), std::min(half.y(), half.z())), MIN_DIMENSION);
    rigid.setCcdMotionThreshold(thinnest);
    rigid.setCcdSweptSphereRadius(thinnest * 0.5f);
}

void PhysicsWorld::AddToBullet(Rigidbody& body)
{
    body.m_layer = body.GetGameObject()->Layer();
    m_backend->world.addRigidBody(body.m_body.get(), GroupOf(body.m_layer), MaskOfLayer(body.m_layer));
}

void PhysicsWorld::ReAddBody(Rigidbody& body)
{
    WakeBodiesAround(*body.m_body);
    m_backend->world.removeRigidBody(body.m_body.get());
    AddToBullet(body);
    body.m_body->activate(); // what it touches may have changed
}

void PhysicsWorld::TeleportBody(Rigidbody& body)
{
    btRigidBody& rigid = *body.m_body;
    const Transform& transform = *body.m_transform;
    const btTransform pose = ToBullet(transform.Position(), transform.Rotation());
    // Both poses, so that a kinematic body gets no velocity from the jump and nothing sweeps.
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    if (!body.m_isKinematic)
        rigid.updateInertiaTensor();
    body.m_writtenRotation = transform.Rotation();
    body.m_transformVersion = transform.Version();
    if (rigid.getBroadphaseHandle())
    {
        rigid.activate();
        // The step updates the boxes of awake objects itself; queries before it need them now.
        if (m_syncingForQueries || !rigid.isActive())
            m_backend->world.updateSingleAabb(&rigid);
    }
}

void PhysicsWorld::ConfigureBody(Rigidbody& body)
{
    if (body.m_inWorld)
        ApplyBodyProperties(body);
}

void PhysicsWorld::RefreshBodyKind(Rigidbody& body)
{
    if (!body.m_inWorld)
        return;
    // Bullet keeps static and dynamic bodies in different lists: change the kind off-world.
    m_backend->world.removeRigidBody(body.m_body.get());
    ApplyBodyProperties(body);
    body.m_body->activate(true);
    AddToBullet(body);
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    if (!IsFinite(gravity))
    {
        Log::Error("Physics::SetGravity: the gravity must be finite; the change was refused");
        return;
    }
    m_gravity = gravity;
    if (m_backend)
        m_backend->world.setGravity(ToBullet(gravity));
}

bool PhysicsWorld::LayersCollide(int32_t a, int32_t b) const
{
    if (a < 0 || a >= LayerMask::LAYER_COUNT || b < 0 || b >= LayerMask::LAYER_COUNT)
        return false;
    return (m_matrix[a] >> b) & 1u;
}

void PhysicsWorld::SetLayersCollide(int32_t a, int32_t b, bool collide)
{
    if (a < 0 || a >= LayerMask::LAYER_COUNT || b < 0 || b >= LayerMask::LAYER_COUNT)
    {
        Log::Error("Physics::IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both be in 0..31");
        return;
    }
    if (LayersCollide(a, b) == collide)
        return;
    if (collide)
    {
        m_matrix[a] |= 1u << b;
        m_matrix[b] |= 1u << a;
    }
    else
    {
        m_matrix[a] &= ~(1u << b);
        m_matrix[b] &= ~(1u << a);
    }
    RefilterLayers((1u << a) | (1u << b));
}

int32_t PhysicsWorld::LayerCollisionMask(int32_t layer) const
{
    if (layer < 0 || layer >= LayerMask::LAYER_COUNT)
        return 0;
    return MaskOfLayer(layer);
}

void PhysicsWorld::SetSolverIterations(int32_t iterations)
{
    if (iterations < 1)
    {
        Log::Error("Physics: the solver needs at least 1 iteration, not " + std::to_string(iterations));
        return;
    }
    m_solverIterations = iterations;
    if (m_backend)
        m_backend->world.getSolverInfo().m_numIterations = iterations;
}

bool PhysicsWorld::ApplySettings(const PhysicsSettings& settings, std::string_view source)
{
    const std::string where(source);
    bool ok = true;
    if (IsFinite(settings.m_gravity))
        SetGravity(settings.m_gravity);
    else
    {
        Log::Error(where + ": m_gravity is not finite; the gravity was kept");
        ok = false;
    }

    const auto& rows = settings.m_layerCollisionMatrix;
    if (rows.size() != static_cast<size_t>(LayerMask::LAYER_COUNT))
    {
        Log::Error(where + ": m_layerCollisionMatrix has " + std::to_string(rows.size()) +
                   " rows, not 32; missing rows collide with every layer, extra rows are ignored");
        ok = false;
    }
    auto row = [&rows](size_t i) { return i < rows.size() ? static_cast<uint32_t>(rows[i]) : ~0u; };
    for (size_t i = 0; i < m_matrix.size(); ++i)
    {
        m_matrix[i] = 0;
        for (size_t j = 0; j < m_matrix.size(); ++j)
            if (((row(i) >> j) & 1u) && ((row(j) >> i) & 1u))
                m_matrix[i] |= 1u << j;
    }

    if (!settings.m_layerNames.empty() && !LayerMask::SetLayerNames(settings.m_layerNames, where))
        ok = false;

    if (settings.m_defaultSolverIterations >= 1)
        SetSolverIterations(settings.m_defaultSolverIterations);
    else
    {
        Log::Error(where + ": m_defaultSolverIterations is " +
                   std::to_string(settings.m_defaultSolverIterations) +
                   "; at least 1 is needed, the count was kept");
        ok = false;
    }
    m_queriesHitTriggers = settings.m_queriesHitTriggers;
    RefilterLayers(~0u);
    return ok;
}

PhysicsSettings PhysicsWorld::CurrentSettings() const
{
    PhysicsSettings settings;
    settings.m_gravity = m_gravity;
    for (size_t i = 0; i < m_matrix.size(); ++i)
        settings.m_layerCollisionMatrix[i] = static_cast<int32_t>(m_matrix[i]);
    settings.m_layerNames = LayerMask::LayerNames();
    settings.m_defaultSolverIterations = m_solverIterations;
    settings.m_queriesHitTriggers = m_queriesHitTriggers;
    return settings;
}

void PhysicsWorld::RefilterLayers(uint32_t layers)
{
    if (!m_backend)
        return;
    // Bullet filters pairs when boxes first overlap: objects on a changed layer go out and back
    // in so that their pairs are filtered again.
    for (Collider* collider : m_standalone)
        if ((layers >> collider->m_layer) & 1u)
            ReAddStandalone(*collider);
    for (Rigidbody* body : m_bodies)
        if ((layers >> body->m_layer) & 1u)
            ReAddBody(*body);
}

void PhysicsWorld::ReAddStandalone(Collider& collider)
{
    btCollisionObject* object = collider.m_object.get();
    WakeBodiesAround(*object);
    m_backend->world.removeCollisionObject(object);
    collider.m_layer = collider.Layer();
    m_backend->world.addCollisionObject(object, GroupOf(collider.m_layer), MaskOfLayer(collider.m_layer));
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::SyncTransforms()
{
    m_syncingForQueries = true;
    SyncAll();
    m_syncingForQueries = false;
}

void PhysicsWorld::SyncAll()
{
    if (!m_backend)
        return;
    m_layersChanged = GameObject::LayerChanges() != m_seenLayerChanges;
    m_seenLayerChanges = GameObject::LayerChanges();
    for (Rigidbody* body : m_bodies)
        SyncBody(*body);
    for (Collider* collider : m_standalone)
        SyncStandalone(*collider);
    if (!m_toRefresh.empty())
        RefreshAll(m_toRefresh);
}

void PhysicsWorld::SyncBody(Rigidbody& body)
{
    btRigidBody& rigid = *body.m_body;
    const Transform& transform = *body.m_transform;
    if (transform.Version() != body.m_transformVersion)
    {
        TeleportBody(body);
        for (Collider* part : body.m_parts)
            if (part->m_onBodyObject && part->GetTransform()->LossyScale() != part->m_shapeScale)
                m_toRefresh.push_back(part);
    }
    for (size_t i = 0; body.m_hasChildParts && i < body.m_parts.size(); ++i)
    {
        Collider* part = body.m_parts[i];
        if (part->m_onBodyObject)
            continue;
        const uint32_t version = part->GetTransform()->Version();
        if (version == part->m_transformVersion)
            continue;
        part->m_transformVersion = version;
        if (part->GetTransform()->LossyScale() != part->m_shapeScale)
            m_toRefresh.push_back(part);
        else
            UpdatePartPose(body, *part);
    }
    if (m_layersChanged && body.GetGameObject()->Layer() != body.m_layer)
        ReAddBody(body);
    if (body.m_hasMovePosition || body.m_hasMoveRotation)
    {
        btTransform target = rigid.getWorldTransform();
        if (body.m_hasMovePosition)
            target.setOrigin(ToBullet(body.m_movePosition));
        if (body.m_hasMoveRotation)
            target.setRotation(ToBullet(body.m_moveRotation));
        // A kinematic body gets the velocity of the move from Bullet; a dynamic one jumps.
        rigid.setWorldTransform(target);
        if (!body.m_isKinematic)
            rigid.setInterpolationWorldTransform(target);
        rigid.activate();
    }
    body.m_preStepVelocity = FromBullet(rigid.getLinearVelocity());
    body.m_awakeBeforeStep = rigid.isActive();
}

void PhysicsWorld::SyncStandalone(Collider& collider)
{
    const Transform& transform = *collider.GetTransform();
    const uint32_t version = transform.Version();
    if (version != collider.m_transformVersion)
    {
        collider.m_transformVersion = version;
        if (transform.LossyScale() != collider.m_shapeScale)
            m_toRefresh.push_back(&collider);
        else
        {
            btCollisionObject& object = *collider.m_object;
            if (!collider.m_isTrigger)
                WakeBodiesAround(object);
            object.setWorldTransform(PoseOfTransform(transform, collider.LocalCenter()));
            if (m_syncingForQueries || !object.isActive())
                m_backend->world.updateSingleAabb(&object);
            if (!collider.m_isTrigger)
                WakeBodiesAround(object);
        }
    }
    if (m_layersChanged && collider.Layer() != collider.m_layer)
        ReAddStandalone(collider);
}

void PhysicsWorld::WriteBack()
{
    for (Rigidbody* body : m_bodies)
    {
        btRigidBody& rigid = *body->m_body;
        const bool moved = body->m_isKinematic ? body->m_hasMovePosition || body->m_hasMoveRotation
                                               : body->m_awakeBeforeStep || rigid.isActive();
        if (!moved)
            continue;
        body->m_hasMovePosition = body->m_hasMoveRotation = false;
        const btTransform& pose = rigid.getWorldTransform();
        const Vector3 position = FromBullet(pose.getOrigin());
        const Quaternion rotation = FromBullet(pose.getRotation());
        if (!IsFinite(position) || !IsFinite(rotation))
            continue; // never hand a NaN to a Transform; the body keeps its last good pose there
        Transform& transform = *body->m_transform;
        // Shots and sliding bodies do not turn: leave the rotation (and its re-normalising) alone.
        if (rotation != body->m_writtenRotation)
        {
            transform.SetRotation(rotation);
            body->m_writtenRotation = rotation;
        }
        transform.SetPosition(position);
        body->m_transformVersion = transform.Version();
        // Parts on child objects moved along with the body, not by game code.
        for (size_t i = 0; body->m_hasChildParts && i < body->m_parts.size(); ++i)
            if (!body->m_parts[i]->m_onBodyObject)
                body->m_parts[i]->m_transformVersion = body->m_parts[i]->GetTransform()->Version();
    }
}

void PhysicsWorld::CollectContacts()
{
    // The collider pairs of one manifold and which of its points belong to each.
    struct Found
    {
        Collider* a;
        Collider* b;
        int points[ContactPair::MAX_CONTACTS];
        int count;
    };
    m_tracker.BeginStep();
    btCollisionDispatcher& dispatcher = m_backend->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        if (points == 0)
            continue;
        const btCollisionObject* objectA = manifold.getBody0();
        const btCollisionObject* objectB = manifold.getBody1();
        const bool trigger = !objectA->hasContactResponse() || !objectB->hasContactResponse();
        // Triggers need a real overlap; solids count a little before they touch, as the solver
        // does, so that a resting contact does not flicker.
        const float limit = trigger ? 0.0f : CONTACT_OFFSET;

        // One manifold holds at most four points, so at most four collider pairs (parts of a
        // compound can touch different parts of the other side).
        Found found[ContactPair::MAX_CONTACTS];
        int foundCount = 0;
        for (int p = 0; p < points; ++p)
        {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > limit)
                continue;
            Collider* a = ColliderOf(objectA, point.m_index0);
            Collider* b = ColliderOf(objectB, point.m_index1);
            if (!a || !b || a == b)
                continue;
            int slot = 0;
            while (slot < foundCount && (found[slot].a != a || found[slot].b != b))
                ++slot;
            if (slot == foundCount)
            {
                found[slot].a = a;
                found[slot].b = b;
                found[slot].count = 0;
                ++foundCount;
            }
            found[slot].points[found[slot].count++] = p;
        }
        const uint32_t hooks = trigger ? HOOK_TRIGGER : HOOK_COLLISION;
        for (int f = 0; f < foundCount; ++f)
            if ((ListenedHooks(*found[f].a) | ListenedHooks(*found[f].b)) & hooks)
                AddPair(manifold, found[f].a, found[f].b, found[f].points, found[f].count, trigger);
    }
    m_tracker.EndStep();
}

uint32_t PhysicsWorld::ListenedHooks(Collider& collider)
{
    GameObject& object = *collider.GetGameObject();
    uint32_t hooks = collider.m_ownHooks.Of(object);
    if (collider.m_body && collider.m_body->GetGameObject() != &object)
        hooks |= collider.m_bodyHooks.Of(*collider.m_body->GetGameObject());
    return hooks;
}

bool PhysicsWorld::Awake(const Rigidbody* body)
{
    return body && !body->m_isKinematic && body->m_body->isActive();
}

void PhysicsWorld::AddPair(const btPersistentManifold& manifold, Collider* first, Collider* second,
                           const int* points, int count, bool trigger)
{
    const bool swap = first->m_serial > second->m_serial;
    const Collider& a = swap ? *second : *first;
    const Collider& b = swap ? *first : *second;
    ContactPair& pair = m_tracker.Add();
    pair.key = ContactTracker::KeyOf(a.m_serial, b.m_serial);
    pair.colliderA = a.GetObjectId();
    pair.colliderB = b.GetObjectId();
    pair.serialA = a.m_serial;
    pair.serialB = b.m_serial;
    pair.trigger = trigger;
    const Vector3 velocityA = a.m_body ? a.m_body->m_preStepVelocity : Vector3{};
    const Vector3 velocityB = b.m_body ? b.m_body->m_preStepVelocity : Vector3{};
    pair.relativeVelocity = velocityB - velocityA;
    if (trigger)
        return;
    pair.resting = !Awake(a.m_body) && !Awake(b.m_body);
    for (int c = 0; c < count; ++c)
    {
        const btManifoldPoint& point = manifold.getContactPoint(points[c]);
        // Bullet's normal points from the manifold's second object to its first.
        const Vector3 normal = FromBullet(point.m_normalWorldOnB);
        pair.AddContact(
            ContactPoint{FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                         swap ? -normal : normal, point.getDistance()});
    }
}

void PhysicsWorld::PhysicsStep(float dt)
{
    if (!m_backend || m_delivering || !(dt > 0.0f))
        return;
    if (dt != m_dampingStep)
    {
        m_dampingStep = dt;
        for (Rigidbody* body : m_bodies)
            ApplyDamping(*body);
    }
    PlacePending();
    SyncAll();
    m_backend->world.stepSimulation(dt, 0, dt);
    WriteBack();
    CollectContacts();

    struct DeliveryScope
    {
        bool& flag;
        explicit DeliveryScope(bool& f) : flag(f) { flag = true; }
        ~DeliveryScope() { flag = false; }
    } scope(m_delivering);
    m_notifier.Deliver(m_tracker);
}

} // namespace Engine
