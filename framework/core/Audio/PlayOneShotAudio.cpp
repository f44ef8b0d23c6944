/*
 * Plays a single sound or a random one from a list, both through PlayClip and the core's audio
 * access; without that access the request is dropped.
 */
#include "framework/core/Audio/PlayOneShotAudio.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"
#include "platform/core/Random.h"

#include <cstdint>

namespace MWAudio
{

void PlayOneShotAudio::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_audio", m_audio);
    fields.Field("m_audioArray", m_audioArray);
}

void PlayOneShotAudio::Play()
{
    PlayClip(m_audio);
}

void PlayOneShotAudio::PlayRandom()
{
    if (m_audioArray.empty())
        return;
    // This relies on Range leaving out its upper bound: with three sounds the index is 0, 1 or 2.
    const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(m_audioArray.size()));
    PlayClip(m_audioArray[static_cast<size_t>(index)]);
}

void PlayOneShotAudio::PlayClip(const AudioClipReference& clip)
{
    if (MWCore::AudioAccess* audio = MWCore::Atrium::Audio())
        audio->PlayOneShotSFX(&clip, 1.0f, AudioManager::CHANNEL_SFX, 1.0f);
}

} // namespace MWAudio
