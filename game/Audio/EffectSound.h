#pragma once
// Sits beside a particle effect and plays a sound each time the effect starts: the muzzle flash
// of a shot, a shell's blast, the tank's explosion, an enemy's death burst. The game's code only
// plays the effects; the sound follows from the authored templates. A start is the effect going
// from not playing to playing, or starting over while it plays (its time going back); so the
// effect should not loop. Sounds of one clip are spaced by at least m_minimumInterval seconds
// (SoundThrottle).

#include "framework/core/Audio/AudioClipReference.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Engine
{
class ParticleSystem;
}

class EffectSound : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    const MWAudio::AudioClipReference& Sound() const { return m_sound; }
    void SetSound(const MWAudio::AudioClipReference& sound) { m_sound = sound; }
    float MinimumInterval() const { return m_minimumInterval; }
    void SetMinimumInterval(float seconds) { m_minimumInterval = seconds; }
    // How many starts it has heard (played or held back by the spacing).
    int32_t StartsHeard() const { return m_startsHeard; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::ParticleSystem* Effect();

    MWAudio::AudioClipReference m_sound;
    float m_minimumInterval = 0.05f;

    // Looked up again when the handle reads null: a pool renews it when the effect comes back.
    Engine::Ref<Engine::ParticleSystem> m_effect;
    bool m_wasPlaying = false;
    float m_lastTime = 0.0f;
    int32_t m_startsHeard = 0;
};
