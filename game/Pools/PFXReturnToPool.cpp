/*
 * Listens for the particle system's stop from Awake until OnDestroy and passes the system to the
 * PoolManager. The subscription is made once, while the reference is renewed at each enable.
 */
#include "game/Pools/PFXReturnToPool.h"

#include "game/Pools/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

void PFXReturnToPool::Awake()
{
    m_pfx = GetGameObject()->GetComponent<Engine::ParticleSystem>();
    if (Engine::ParticleSystem* pfx = m_pfx.Get())
        pfx->stopped.Subscribe(this, &PFXReturnToPool::OnStopped);
    else
        Engine::Log::Error("PFXReturnToPool on '" + GetGameObject()->Name() +
                           "': no particle system on the object; the effect never goes back to its pool");
}

Engine::ParticleSystem* PFXReturnToPool::Pfx() const
{
    return m_pfx.Get();
}

void PFXReturnToPool::OnEnable()
{
    m_pfx = GetGameObject()->GetComponent<Engine::ParticleSystem>();
}

void PFXReturnToPool::OnDestroy()
{
    // Looked up afresh instead of through m_pfx, whose handle may be out of date by now.
    if (auto* pfx = GetGameObject()->GetComponent<Engine::ParticleSystem>())
        pfx->stopped.Unsubscribe(this, &PFXReturnToPool::OnStopped);
}

void PFXReturnToPool::OnStopped(Engine::ParticleSystem*)
{
    Engine::ParticleSystem* pfx = m_pfx.Get();
    // Exist is asked first, so an effect that stops after the manager has gone is simply left
    // alone.
    if (pfx && PoolManager::Exist())
        PoolManager::Instance()->ReturnPFXtoPool(pfx);
}
