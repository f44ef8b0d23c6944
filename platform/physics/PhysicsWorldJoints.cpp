// PhysicsWorld: joints joining, linking and leaving. An enabled joint with sound data waits
// until both its bodies are in the world; it is linked at the start of the next step, after the
// Transforms were copied in, so that its rest pose is the pose the game left the bodies in. A body
// that leaves the world takes its joints' constraints out of Bullet first, and they wait again.

#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace Engine
{

void PhysicsWorld::AddJoint(Joint& joint)
{
    if (joint.m_state != Joint::State::NONE)
        return;
    EnsureRegistered();
    Rigidbody* body = joint.GetGameObject()->GetComponent<Rigidbody>();
    const std::string problem = joint.Problem(body);
    if (!problem.empty())
    {
        Log::Error(joint.Describe() + ": " + problem + "; the joint does nothing");
        joint.m_state = Joint::State::INVALID;
        return;
    }
    joint.m_body = body;
    WaitForBodies(joint);
}

void PhysicsWorld::NoteJointMade()
{
    ++m_jointsMade;
    ReserveJointRoom();
}

void PhysicsWorld::NoteJointGone()
{
    if (m_jointsMade > 0)
        --m_jointsMade;
}

void PhysicsWorld::ReserveJointRoom()
{
    // A joint is made when a stage loads or a pool pre-warms; it joins and links later, often in
    // the middle of play, when its object is enabled and its bodies enter the world. Room in the
    // lists and in both its bodies' lists is made now, so that joining and linking never allocate.
    const size_t joints = m_jointsMade;
    m_linkedJoints.reserve(joints);
    m_waitingJoints.reserve(joints);
    const size_t slotsWanted = 2 * joints;
    if (m_jointsOfBody.size() >= slotsWanted)
        return;
    if (m_jointsOfBody.capacity() < slotsWanted)
        m_jointsOfBody.reserve(std::max(slotsWanted, 2 * m_jointsOfBody.capacity()));
    m_freeJointSlots.reserve(m_jointsOfBody.capacity());
    while (m_jointsOfBody.size() < slotsWanted)
    {
        m_freeJointSlots.push_back(static_cast<int>(m_jointsOfBody.size()));
        m_jointsOfBody.emplace_back().reserve(JOINTS_PER_BODY_RESERVED);
    }
}

void PhysicsWorld::RemoveJoint(Joint& joint)
{
    if (joint.m_state == Joint::State::LINKED)
        UnlinkJoint(joint);
    else if (joint.m_state == Joint::State::WAITING)
        RemoveFromList(m_waitingJoints, joint);
    joint.m_state = Joint::State::NONE;
}

void PhysicsWorld::RefreshJoint(Joint& joint)
{
    // A broken joint stays broken until it is destroyed.
    if (joint.m_state == Joint::State::NONE || joint.m_state == Joint::State::BROKEN)
        return;
    RemoveJoint(joint);
    AddJoint(joint);
}

void PhysicsWorld::WaitForBodies(Joint& joint)
{
    joint.m_state = Joint::State::WAITING;
    joint.m_listIndex = m_waitingJoints.size();
    m_waitingJoints.push_back(&joint);
}

void PhysicsWorld::LinkWaitingJoints(float dt)
{
    // Backwards, so that the joint moved into a freed place has been seen already.
    for (size_t i = m_waitingJoints.size(); i-- > 0;)
    {
        Joint& joint = *m_waitingJoints[i];
        Rigidbody* body = joint.m_body.Get();
        Rigidbody* connected = joint.m_connectedBody.Get();
        const bool connectedGone = !connected && !joint.m_connectedBody.Id().IsNull();
        if (body && !connectedGone && (!body->m_inWorld || (connected && !connected->m_inWorld)))
            continue; // a body is out of the world for now (inactive, pooled)
        RemoveFromList(m_waitingJoints, joint);
        if (!body || connectedGone)
            joint.m_state = Joint::State::GONE;
        else
            LinkJoint(joint, *body, connected, dt);
    }
}

void PhysicsWorld::LinkJoint(Joint& joint, Rigidbody& body, Rigidbody* connected, float dt)
{
    btRigidBody& rigid = *body.m_body;
    btRigidBody& other = connected ? *connected->m_body : btTypedConstraint::getFixedBody();
    joint.Link(rigid, other, body, connected, dt);
    joint.m_state = Joint::State::LINKED;
    joint.m_listIndex = m_linkedJoints.size();
    m_linkedJoints.push_back(&joint);
    ListJointOf(body, joint);
    rigid.activate();
    if (connected)
    {
        ListJointOf(*connected, joint);
        other.activate();
    }
}

void PhysicsWorld::UnlinkJoint(Joint& joint)
{
    joint.RemoveFromWorld();
    // What the joint held moves freely now: wake it, or a sleeping body would hang in the air.
    UnlistJointOf(*joint.m_linkedBody, joint);
    joint.m_linkedBody->m_body->activate();
    if (joint.m_linkedConnected)
    {
        UnlistJointOf(*joint.m_linkedConnected, joint);
        joint.m_linkedConnected->m_body->activate();
    }
    joint.m_linkedBody = nullptr;
    joint.m_linkedConnected = nullptr;
    RemoveFromList(m_linkedJoints, joint);
    joint.m_state = Joint::State::NONE;
}

void PhysicsWorld::UnlinkJointsOf(Rigidbody& body)
{
    const int slot = body.m_body->getUserIndex2();
    if (slot < 0)
        return;
    // The slot is freed when its last joint goes; the loop ends there.
    const std::vector<Joint*>& joints = m_jointsOfBody[static_cast<size_t>(slot)];
    while (!joints.empty())
    {
        Joint& joint = *joints.back();
        UnlinkJoint(joint);
        WaitForBodies(joint);
    }
}

void PhysicsWorld::BreakJoints()
{
    for (size_t i = m_linkedJoints.size(); i-- > 0;)
    {
        Joint& joint = *m_linkedJoints[i];
        if (joint.m_constraint->isEnabled())
            continue;
        UnlinkJoint(joint);
        joint.m_state = Joint::State::BROKEN;
        Destroy(&joint);
    }
}

void PhysicsWorld::RemoveFromList(std::vector<Joint*>& list, Joint& joint)
{
    Joint* last = list.back();
    list[joint.m_listIndex] = last;
    last->m_listIndex = joint.m_listIndex;
    list.pop_back();
}

void PhysicsWorld::ListJointOf(Rigidbody& body, Joint& joint)
{
    int slot = body.m_body->getUserIndex2();
    if (slot < 0)
    {
        if (m_freeJointSlots.empty())
        {
            slot = static_cast<int>(m_jointsOfBody.size());
            m_jointsOfBody.emplace_back();
        }
        else
        {
            slot = m_freeJointSlots.back();
            m_freeJointSlots.pop_back();
        }
        body.m_body->setUserIndex2(slot);
    }
    m_jointsOfBody[static_cast<size_t>(slot)].push_back(&joint);
}

void PhysicsWorld::UnlistJointOf(Rigidbody& body, Joint& joint)
{
    const int slot = body.m_body->getUserIndex2();
    std::vector<Joint*>& joints = m_jointsOfBody[static_cast<size_t>(slot)];
    joints.erase(std::find(joints.begin(), joints.end(), &joint));
    if (!joints.empty())
        return;
    body.m_body->setUserIndex2(-1);
    m_freeJointSlots.push_back(slot);
}

} // namespace Engine
