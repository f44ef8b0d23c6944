/*
 * Detects starts by polling: each LateUpdate compares the effect's playing state and time with
 * those kept from the frame before, and OnEnable sets the values for the first comparison.
 */
#include "game/Audio/EffectSound.h"

#include "game/Audio/SoundThrottle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

void EffectSound::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_sound", m_sound);
    fields.Field("m_minimumInterval", m_minimumInterval);
}

Engine::ParticleSystem* EffectSound::Effect()
{
    if (!m_effect)
        m_effect = GetGameObject()->GetComponent<Engine::ParticleSystem>();
    return m_effect.Get();
}

void EffectSound::OnEnable()
{
    // An effect already under way when this wakes (played on awake) was not started by play.
    const Engine::ParticleSystem* effect = Effect();
    m_wasPlaying = effect && effect->IsPlaying();
    m_lastTime = effect ? effect->Time() : 0.0f;
}

void EffectSound::LateUpdate()
{
    const Engine::ParticleSystem* effect = Effect();
    if (!effect)
        return;
    const bool playing = effect->IsPlaying();
    const float time = effect->Time();
    // If the time was 0.40 last frame and is 0.02 now, the effect was restarted even though it
    // never read as stopped.
    const bool started = playing && (!m_wasPlaying || time < m_lastTime);
    // Stored before the early return, so the next frame compares with this one.
    m_wasPlaying = playing;
    m_lastTime = time;
    if (!started)
        return;
    ++m_startsHeard;
    SoundThrottle::TryPlay(m_sound, m_minimumInterval);
}
