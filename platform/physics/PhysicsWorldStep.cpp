// PhysicsWorld: the fixed step. Transforms changed since the last step are copied in, Bullet
// steps, moved bodies write their poses back, and the touching pairs are collected and
// delivered.

#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BodyProperties.h"
#include "platform/physics/BodyShape.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactCollector.h"
#include "platform/core/FiniteCheck.h"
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

// Runs one fixed step. What the game changed goes into Bullet before stepSimulation, and poses go
// back to the Transforms before Deliver, so callbacks see Transforms that match the new state.
void PhysicsWorld::PhysicsStep(float dt)
{
    // A step asked for from inside a callback returns here, so steps never nest. Written as !(dt >
    // 0), the test turns away NaN as well as zero and negative lengths.
    if (!m_backend || m_delivering || !(dt > 0.0f))
        return;
    // Damping is worked out for one step length, so every body is redone when dt changes; with a
    // constant dt this loop runs once.
    if (dt != m_dampingStep)
    {
        m_dampingStep = dt;
        for (Rigidbody* body : m_bodies)
            BodyProperties::ApplyDamping(*body, m_dampingStep);
    }
    PlacePending();
    SyncAll();
    LinkWaitingJoints(dt);
    // With 0 as the substep limit Bullet takes exactly one step of dt and keeps no leftover time.
    m_backend->World().stepSimulation(dt, 0, dt);
    // Must follow the step: Bullet disables a constraint while solving it, once its breaking
    // threshold is passed.
    BreakJoints();
    WriteBack();
    ContactCollector::Collect(m_backend->Dispatcher(), m_backend->World().TriggerCrossings(), m_tracker);

    // Clears the flag however Deliver is left, an exception included; if it stayed set,
    // PhysicsStep would return early from then on.
    struct DeliveryScope
    {
        bool& flag;
        explicit DeliveryScope(bool& f) : flag(f) { flag = true; }
        ~DeliveryScope() { flag = false; }
    } scope(m_delivering);
    m_notifier.Deliver(m_tracker);
}

// Copies the Transforms in without stepping. The flag tells SyncStandalone to update boxes at
// once, as no step follows to do it.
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
    // One counter for all objects: while it stands still, the loops below skip comparing layers.
    m_layersChanged = GameObject::LayerChanges() != m_seenLayerChanges;
    m_seenLayerChanges = GameObject::LayerChanges();
    for (Rigidbody* body : m_bodies)
        SyncBody(*body);
    for (Collider* collider : m_standalone)
        SyncStandalone(*collider);
    // The loops above only gather colliders whose scale changed; they are refreshed together once
    // both loops are done.
    if (!m_toRefresh.empty())
        RefreshAll(m_toRefresh);
}

void PhysicsWorld::SyncBody(Rigidbody& body)
{
    const Transform& transform = *body.m_transform;
    // WriteBack stores the version its own writes produce, so a difference here means that
    // something else changed the Transform.
    if (transform.Version() != body.m_transformVersion)
    {
        TeleportBody(body);
        for (Collider* part : body.m_parts)
            if (part->m_onBodyObject && part->GetTransform()->LossyScale() != part->m_shapeScale)
                m_toRefresh.push_back(part);
    }
    if (body.m_hasChildParts)
        SyncParts(body);
    if (m_layersChanged && body.GetGameObject()->Layer() != body.m_layer)
        ReAddBody(body);
    // Comes after the teleport, so a requested move wins over a changed Transform. The flags stay
    // set until WriteBack, which keeps the move pending after a sync for queries.
    if (body.m_hasMovePosition || body.m_hasMoveRotation)
        ApplyMoves(body);
    const btRigidBody& rigid = *body.m_body;
    body.m_preStepVelocity = FromBullet(rigid.getLinearVelocity());
    // Read after ApplyMoves, which may have woken the body.
    body.m_awakeBeforeStep = rigid.isActive();
}

// Parts on child objects whose Transforms moved relative to the body.
void PhysicsWorld::SyncParts(Rigidbody& body)
{
    for (Collider* part : body.m_parts)
    {
        // These share the body's Transform, and SyncBody has checked their scale.
        if (part->m_onBodyObject)
            continue;
        const uint32_t version = part->GetTransform()->Version();
        if (version == part->m_transformVersion)
            continue;
        part->m_transformVersion = version;
        if (part->GetTransform()->LossyScale() != part->m_shapeScale)
            m_toRefresh.push_back(part);
        else
            BodyShape::UpdatePartPose(body, *part);
    }
}

void PhysicsWorld::ApplyMoves(Rigidbody& body)
{
    btRigidBody& rigid = *body.m_body;
    // Starting from the current pose keeps the rotation when only a position was given, and the
    // other way round.
    btTransform target = rigid.getWorldTransform();
    if (body.m_hasMovePosition)
        target.setOrigin(ToBullet(body.m_movePosition));
    if (body.m_hasMoveRotation)
        target.setRotation(ToBullet(body.m_moveRotation));
    // A kinematic body gets the velocity of the move from Bullet; a dynamic one jumps.
    rigid.setWorldTransform(target);
    // Bullet derives a kinematic body's velocity from the gap between its two transforms, so the
    // old one must stay: 0.1 units in a step of 0.02 s gives 5 units per second.
    if (!body.m_isKinematic)
        rigid.setInterpolationWorldTransform(target);
    rigid.activate();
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
            // Done before and after the move, to wake bodies that rested on the collider and those
            // it now reaches. Triggers hold nothing up.
            if (!collider.m_isTrigger)
                m_backend->WakeBodiesAround(object);
            object.setWorldTransform(PhysicsLookup::PoseOf(transform, collider.LocalCenter()));
            if (m_syncingForQueries || !object.isActive())
                m_backend->World().updateSingleAabb(&object);
            if (!collider.m_isTrigger)
                m_backend->WakeBodiesAround(object);
        }
    }
    if (m_layersChanged && collider.Layer() != collider.m_layer)
        ReAddStandalone(collider);
}

void PhysicsWorld::WriteBack()
{
    for (Rigidbody* body : m_bodies)
    {
        // A kinematic body follows its Transform unless a move was asked for. A dynamic one is
        // written if awake on either side of the step, which covers bodies that fell asleep or
        // were woken during it.
        const bool moved = body->m_isKinematic ? body->m_hasMovePosition || body->m_hasMoveRotation
                                               : body->m_awakeBeforeStep || body->m_body->isActive();
        if (moved)
            WriteBack(*body);
    }
}

void PhysicsWorld::WriteBack(Rigidbody& body)
{
    // Cleared before the finite check, so a move is used up even if its pose is not written.
    body.m_hasMovePosition = body.m_hasMoveRotation = false;
    const btTransform& pose = body.m_body->getWorldTransform();
    const Vector3 position = FromBullet(pose.getOrigin());
    const Quaternion rotation = FromBullet(pose.getRotation());
    if (!IsFinite(position) || !IsFinite(rotation))
        return; // never hand a NaN to a Transform; the body keeps its last good pose there
    Transform& transform = *body.m_transform;
    // Shots and sliding bodies do not turn: leave the rotation (and its re-normalising) alone.
    if (rotation != body.m_writtenRotation)
    {
        transform.SetRotation(rotation);
        // Starts as all zeros, which no unit rotation equals, so the first write-back always sets
        // the rotation.
        body.m_writtenRotation = rotation;
    }
    transform.SetPosition(position);
    body.m_transformVersion = transform.Version();
    // Parts on child objects moved along with the body, not by game code.
    if (body.m_hasChildParts)
        for (Collider* part : body.m_parts)
            if (!part->m_onBodyObject)
                part->m_transformVersion = part->GetTransform()->Version();
}

} // namespace Engine
