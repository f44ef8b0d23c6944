// PhysicsWorld: bodies joining, changing and leaving the world. A body carries the colliders on
// its object and below it (down to the next body); they move over to it when it joins and back
// to the next body up, or become static, when it leaves.

#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BodyProperties.h"
#include "platform/physics/BodyShape.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsLookup.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

using BulletConvert::FromBullet;
using BulletConvert::ToBullet;

void PhysicsWorld::AddBody(Rigidbody& body)
{
    if (body.m_inWorld)
        return;
    EnsureRegistered();
    if (!body.m_body)
    {
        btRigidBody::btRigidBodyConstructionInfo info(body.m_mass, nullptr, BodyShape::Empty());
        body.m_body = std::make_unique<btRigidBody>(info);
        body.m_body->setUserIndex(PhysicsLookup::BODY_OBJECT);
        body.m_body->setUserPointer(&body);
    }
    body.m_inWorld = true;
    body.m_transform = body.GetTransform();
    body.m_listIndex = m_bodies.size();
    m_bodies.push_back(&body);

    GatherColliders(body);
    RebuildBodyShape(body);
    ApplyBodyProperties(body);
    TeleportBody(body);
    body.m_body->setLinearVelocity(ToBullet(body.m_velocity) * body.m_body->getLinearFactor());
    body.m_body->setAngularVelocity(ToBullet(body.m_angularVelocity) * body.m_body->getAngularFactor());
    AddToBullet(body);
}

// Colliders enabled before the body (earlier on the same object) or held by a body further up
// move over to it; its shape is built once, after all of them.
void PhysicsWorld::GatherColliders(Rigidbody& body)
{
    m_batching = &body;
    m_scratchColliders.clear();
    body.GetGameObject()->GetComponentsInChildren<Collider>(m_scratchColliders);
    for (Collider* collider : m_scratchColliders)
    {
        if (collider->m_placement == Collider::Placement::NONE || collider->m_body == &body)
            continue;
        if (FindBodyFor(*collider, false) != &body)
            continue;
        Unplace(*collider);
        Place(*collider, false);
    }
    m_batching = nullptr;
}

void PhysicsWorld::RemoveBody(Rigidbody& body)
{
    if (!body.m_inWorld)
        return;
    UnlinkJointsOf(body); // no constraint may outlive its body in Bullet's world
    btRigidBody& rigid = *body.m_body;
    body.m_velocity = FromBullet(rigid.getLinearVelocity());
    body.m_angularVelocity = FromBullet(rigid.getAngularVelocity());
    m_backend->WakeBodiesAround(rigid);
    m_backend->World().removeRigidBody(&rigid);
    Rigidbody* last = m_bodies.back();
    m_bodies[body.m_listIndex] = last;
    last->m_listIndex = body.m_listIndex;
    m_bodies.pop_back();
    body.m_inWorld = false;
    body.m_hasMovePosition = body.m_hasMoveRotation = false;
    rigid.setCollisionShape(BodyShape::Empty());
    body.m_compound.reset();
    ReleaseColliders(body);
}

// The body's colliders go with it when its object is being deactivated (their own OnDisable
// follows); when only the body goes, they move to the next body up or become static.
void PhysicsWorld::ReleaseColliders(Rigidbody& body)
{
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
    BodyShape::Rebuild(body, *m_backend);
    // The inertia and the swept radius depend on the shape.
    if (body.m_inWorld && m_batching != &body)
        ApplyBodyProperties(body);
}

void PhysicsWorld::ApplyBodyProperties(Rigidbody& body)
{
    BodyProperties::Apply(body, m_config.Gravity(), m_dampingStep);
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
    m_backend->World().removeRigidBody(body.m_body.get());
    ApplyBodyProperties(body);
    body.m_body->activate(true);
    AddToBullet(body);
}

void PhysicsWorld::AddToBullet(Rigidbody& body)
{
    body.m_layer = body.GetGameObject()->Layer();
    m_backend->World().addRigidBody(body.m_body.get(), PhysicsBackend::GroupOf(body.m_layer),
                                    m_config.MaskOfLayer(body.m_layer));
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
            m_backend->World().updateSingleAabb(&rigid);
    }
}

} // namespace Engine
