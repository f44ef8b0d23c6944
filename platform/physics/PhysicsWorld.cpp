/*
 * Controls the lifetime of the one physics world: Bullet's objects are made on first need, the
 * system joins the frame once, and a world reset drops both. Asking for the query stack creates
 * the backend without registering the system, while the Bullet world and broadphase getters create
 * nothing and may return null.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/scene/World.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

using BulletConvert::ToBullet;

PhysicsWorld& PhysicsWorld::Get()
{
    // Never destroyed: components torn down when the process exits still leave the world.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld()
{
    World::Get().AddResetHook([this] { Reset(); });
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset()
{
    // Components are torn down before reset hooks run, so every list is empty by now.
    m_bodies.clear();
    m_standalone.clear();
    m_pending.clear();
    m_waitingJoints.clear();
    m_linkedJoints.clear();
    m_jointsOfBody.clear();
    m_freeJointSlots.clear();
    m_tracker.Clear();
    m_backend.reset();
    // The next backend is seeded from this configuration, so no setting carries over a reset.
    m_config.Reset();
    m_dampingStep = 0.0f;
    // Lets the next component that joins add the system to the frame again.
    m_registered = false;
    m_delivering = false;
}

PhysicsBackend& PhysicsWorld::EnsureBackend()
{
    if (!m_backend)
    {
        m_backend = std::make_unique<PhysicsBackend>();
        // A new Bullet world starts with its own defaults, so the settings in force are copied in
        // here.
        m_backend->World().setGravity(ToBullet(m_config.Gravity()));
        m_backend->World().getSolverInfo().m_numIterations = m_config.SolverIterations();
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
    return m_backend ? &m_backend->World() : nullptr;
}

btDbvtBroadphase* PhysicsWorld::Broadphase()
{
    return m_backend ? &m_backend->Broadphase() : nullptr;
}

btAlignedObjectArray<const btDbvtNode*>& PhysicsWorld::QueryStack()
{
    return EnsureBackend().QueryStack();
}

} // namespace Engine
