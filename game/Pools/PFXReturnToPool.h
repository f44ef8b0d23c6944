#pragma once
// Sits on the enemy death effect and gives the effect back to its pool once the effect's
// particle system reports that it has stopped (its burst is over and its last particle gone).

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class ParticleSystem;
}

class PFXReturnToPool : public Engine::Behaviour
{
public:
    Engine::ParticleSystem* Pfx() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnStopped(Engine::ParticleSystem* pfx);

    // The effect's own particle system. Looked up again each time the effect is switched on:
    // the pool renews the system's handle whenever the effect comes back.
    Engine::Ref<Engine::ParticleSystem> m_pfx;
};
