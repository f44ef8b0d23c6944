// PhysicsWorld: settings changes handed to Bullet, and objects re-filed when the layers they
// collide by change.

#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace Engine
{

using BulletConvert::ToBullet;

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    if (m_config.SetGravity(gravity) && m_backend)
        m_backend->World().setGravity(ToBullet(gravity));
}

void PhysicsWorld::SetLayersCollide(int32_t a, int32_t b, bool collide)
{
    if (const uint32_t changed = m_config.SetLayersCollide(a, b, collide))
        RefilterLayers(changed);
}

void PhysicsWorld::SetSolverIterations(int32_t iterations)
{
    if (m_config.SetSolverIterations(iterations) && m_backend)
        m_backend->World().getSolverInfo().m_numIterations = iterations;
}

bool PhysicsWorld::ApplySettings(const PhysicsSettings& settings, std::string_view source)
{
    const bool ok = m_config.Apply(settings, source);
    if (m_backend)
    {
        m_backend->World().setGravity(ToBullet(m_config.Gravity()));
        m_backend->World().getSolverInfo().m_numIterations = m_config.SolverIterations();
    }
    RefilterLayers(~0u);
    return ok;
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
    m_backend->WakeBodiesAround(*object);
    m_backend->World().removeCollisionObject(object);
    collider.m_layer = collider.Layer();
    m_backend->World().addCollisionObject(object, PhysicsBackend::GroupOf(collider.m_layer),
                                          m_config.MaskOfLayer(collider.m_layer));
}

void PhysicsWorld::ReAddBody(Rigidbody& body)
{
    m_backend->WakeBodiesAround(*body.m_body);
    m_backend->World().removeRigidBody(body.m_body.get());
    AddToBullet(body);
    body.m_body->activate(); // what it touches may have changed
}

} // namespace Engine
