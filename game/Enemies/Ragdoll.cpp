/*
 * Records the pose of each rigid body on waking, pushes or blasts the root body, and ends the
 * ragdoll's stay by timer or by a direct call. Enabling starts the timer, whose routine ends in
 * DeSpawn, and DeSpawn chooses between the pool and destruction. The pool calls ResetPose between
 * switching a copy off and on again, so the next OnEnable starts a new wait from the recorded
 * pose.
 */
#include "game/Enemies/Ragdoll.h"

#include "game/Config/ConfigParams.h"
#include "game/Enemies/RagdollPool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <cmath>
#include <string>

// The poses are read here, before physics has moved the bodies. The true arguments include
// inactive children, so a body that starts switched off is recorded as well.
void Ragdoll::Awake()
{
    Engine::GameObject* owner = GetGameObject();
    m_root = owner->GetComponentInChildren<Engine::Rigidbody>(true);
    std::vector<Engine::Rigidbody*> bodies;
    owner->GetComponentsInChildren<Engine::Rigidbody>(bodies, true);
    m_parts.clear();
    m_parts.reserve(bodies.size());
    // Depth-first, so a parent's pose is put back before its children's.
    for (Engine::Rigidbody* body : bodies)
    {
        Engine::Transform* transform = body->GetTransform();
        m_parts.push_back({transform, body, transform->LocalPosition(), transform->LocalRotation()});
    }
}

Engine::Rigidbody* Ragdoll::Root() const
{
    return m_root.Get();
}

bool Ragdoll::IsPooled() const
{
    return m_pool.IsAlive();
}

void Ragdoll::OnEnable()
{
    float seconds = ConfigParams::Instance().m_ragdollDespawnTimer;
    // NaN would slip past the comparison with zero, so finiteness is tested first. A NaN, infinite
    // or negative setting becomes a wait of 0 seconds.
    if (!std::isfinite(seconds) || seconds < 0.0f)
        seconds = 0.0f;
    m_despawnCR = StartRoutine(DeSpawnAfter(seconds));
}

Engine::Routine Ragdoll::DeSpawnAfter(float seconds)
{
    co_await Engine::WaitSeconds(seconds);
    DeSpawn();
}

void Ragdoll::DeSpawn()
{
    // The handle reads null for a ragdoll that was not made by a pool and also once its pool is
    // gone, so both cases end in destruction.
    if (RagdollPool* pool = m_pool.Get())
    {
        pool->Release(this);
        return;
    }
    Engine::GameObject* owner = GetGameObject();
    if (!owner->IsBeingDestroyed())
        Engine::Destroy(owner);
}

void Ragdoll::ResetPose(const Engine::Vector3& position, const Engine::Quaternion& rotation)
{
    GetTransform()->SetPositionAndRotation(position, rotation);
    for (const Part& part : m_parts)
    {
        if (Engine::Transform* transform = part.transform.Get())
        {
            transform->SetLocalPosition(part.localPosition);
            transform->SetLocalRotation(part.localRotation);
        }
        // A switched-off body keeps its velocities for when it comes back.
        if (Engine::Rigidbody* body = part.body.Get())
        {
            body->SetVelocity(Engine::Vec3::ZERO);
            body->SetAngularVelocity(Engine::Vec3::ZERO);
        }
    }
}

Engine::Rigidbody* Ragdoll::RootFor(const char* what) const
{
    Engine::Rigidbody* root = m_root.Get();
    if (!root)
        Engine::Log::Error("Ragdoll '" + GetGameObject()->Name() + "' has no rigid body to " + what);
    return root;
}

void Ragdoll::ApplyForce(Engine::Transform* character, float forceX, float forceY)
{
    Engine::Rigidbody* root = RootFor("push");
    if (!root)
        return;
    if (!character)
    {
        Engine::Log::Error("Ragdoll '" + GetGameObject()->Name() + "': ApplyForce without a character");
        return;
    }
    // The facing's y part is dropped after normalising, so a tilted character pushes less far
    // sideways. With facing (0, 0, 1), r1 = 4, r2 = 3.5, forceX = 10 and forceY = 2, the impulse
    // is (0, 7, -40).
    const Engine::Vector3 facing = Engine::Vec3::Normalize(character->Forward());
    const float r1 = Engine::Random::Range(MIN_X, MAX_X);
    const float r2 = Engine::Random::Range(MIN_Y, MAX_Y);
    root->AddForce(Engine::Vector3(-facing.x * r1 * forceX, r2 * forceY, -facing.z * r1 * forceX),
                   Engine::ForceMode::IMPULSE);
}

void Ragdoll::ApplyExplosionForce(const Engine::Vector3& explosionPosition, float forcePower)
{
    if (Engine::Rigidbody* root = RootFor("blast"))
        root->AddExplosionForce(forcePower, explosionPosition,
                                ConfigParams::Instance().m_tankExplosionRadius);
}
