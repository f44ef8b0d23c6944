#pragma once
// The tank's shell. It flies and hits as a soldier's bullet does, and goes back to the shell
// pool; when it hits something damageable it first blows up every living enemy within m_radius
// of it (ConfigParams' m_tankExplosionRadius): each dies EXPLODED, pushed from its own position,
// and gets a copy of the blast effect at the shell. The copies remove themselves when their
// particles are gone. An enemy with several colliders in the blast dies and is shown once.

#include "game/Weapons/Bullet.h"
#include "platform/scene/Fields.h"

#include <vector>

namespace Engine
{
class Collider;
class ParticleSystem;
} // namespace Engine

class TankBullet : public Bullet
{
public:
    void Reflect(Engine::Fields& fields) override;

    // The blast, before the hit's damage.
    void OnHit(Engine::Transform* enemyTransform) override;
    // Stops the body and, while the shell is in use, gives it back to the shell pool.
    void ReturnToPool() override;

    float Radius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    Engine::ParticleSystem* BulletExplosionPFX() const;

protected:
    void Awake() override;

private:
    void ShowBlast();

    Engine::AssetRef<Engine::ParticleSystem> m_bulletExplosionPFX;
    float m_radius = 5.0f;
    std::vector<Engine::Collider*> m_overlaps; // reused by every blast
};
