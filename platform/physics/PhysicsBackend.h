#pragma once
// The Bullet objects behind the physics world, set up the way the engine uses them: pools sized
// for a busy stage, deferred pair finding, Bullet's closed-form sphere-box test, the engine's pair
// filter and its sweeping dynamics world.

#include "platform/physics/CollisionPairFilter.h"
#include "platform/physics/SweptDynamicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <LinearMath/btAlignedObjectArray.h>

#include <cstdint>

namespace Engine
{

class PhysicsBackend
{
public:
    PhysicsBackend();
    PhysicsBackend(const PhysicsBackend&) = delete;
    PhysicsBackend& operator=(const PhysicsBackend&) = delete;

    // The collision group of an object on a layer: the layer's bit.
    static int GroupOf(int32_t layer) { return static_cast<int>(1u << layer); }

    SweptDynamicsWorld& World() { return m_world; }
    btCollisionDispatcher& Dispatcher() { return m_dispatcher; }
    btDbvtBroadphase& Broadphase() { return m_broadphase; }
    // Scratch space for tree walks (queries, waking), kept so that they do not allocate.
    btAlignedObjectArray<const btDbvtNode*>& QueryStack() { return m_queryStack; }

    // Bullet wakes no one when an object goes, moves or changes shape: the sleeping dynamic
    // bodies whose boxes meet the object's box are woken here, or they would float.
    void WakeBodiesAround(const btCollisionObject& object);

private:
    btSphereBoxCollisionAlgorithm::CreateFunc m_sphereBox; // outlive the dispatcher that uses them
    btSphereBoxCollisionAlgorithm::CreateFunc m_boxSphere;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    SweptDynamicsWorld m_world;
    CollisionPairFilter m_filter;
    btAlignedObjectArray<const btDbvtNode*> m_queryStack;
};

} // namespace Engine
