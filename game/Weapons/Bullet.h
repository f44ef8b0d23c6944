#pragma once
// A soldier's shot, taken from the bullet pool for each shot and given back to it.
//
// Once switched on it lives RETURN_DELAY_SECONDS of scaled time, then goes back to its pool; a
// hit on something damageable sends it back at once, after hurting that thing. Anything else it
// touches leaves it flying (or bouncing) on. Going back cancels the pending return and stops the
// body, so a bullet handed out again starts a full, still life of its own; a bullet that is
// already back ignores every further request, so no shot hits twice.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <limits>

namespace Engine
{
class ParticleSystem;
class Rigidbody;
class Transform;
} // namespace Engine

class Bullet : public Engine::Behaviour
{
public:
    static constexpr float RETURN_DELAY_SECONDS = 3.0f;

    void Reflect(Engine::Fields& fields) override;

    // Sends the body along dir × bulletSpeed (dir is not normalised; exactly zero means the
    // bullet's own forward) and sets the damage of the hit.
    void SetDirectionVelocity(const Engine::Vector3& dir, float bulletSpeed, int32_t damage);
    // Runs on a hit on something damageable, before the damage; nothing here.
    virtual void OnHit(Engine::Transform* enemyTransform);
    // Stops the body and, while the bullet is in use, gives it back to the bullet pool.
    virtual void ReturnToPool();

    int32_t Damage() const { return m_damage; }
    Engine::Rigidbody* Body() const;
    // True between switching on and going back.
    bool IsReturnPending() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    // The part of going back that every shot shares: cancels the pending return and stops the
    // body. Returns whether the shot is still in use (and so must go back to its pool).
    bool PrepareReturn();
    // Without a pool manager there is no pool to go back to: the shot is only switched off.
    static bool HasPools();

private:
    void StopBody();

    Engine::Ref<Engine::Rigidbody> m_rigidbody;
    Engine::Ref<Engine::ParticleSystem> m_trailPFX;
    int32_t m_damage = 0;
    double m_returnTime = std::numeric_limits<double>::infinity(); // of the pending return; none: +inf
};
