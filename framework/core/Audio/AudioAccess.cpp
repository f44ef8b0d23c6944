/*
 * Passes sound requests to the owned audio manager, reordering arguments to suit its calls, and
 * also defines the Atrium method that creates this object. The manager is fixed at construction,
 * so an access made without one stays silent for its whole life.
 */
#include "framework/core/Audio/AudioAccess.h"

#include "framework/core/Atrium/Atrium.h"

#include <utility>

namespace MWCore
{

AudioAccess::AudioAccess(std::unique_ptr<MWAudio::AudioManager> audioManager)
    : m_audioManager(std::move(audioManager))
{
}

AudioAccess::~AudioAccess() = default;

// Does the same as PlayMusic; only the default channel in the header tells them apart. Without a
// manager the callback is dropped and never runs.
void AudioAccess::PlaySFX(const MWAudio::AudioClipReference* clipRef, int32_t delaySamples, bool force,
                          bool looping, std::function<void()> callback, int32_t channel, float pitch)
{
    if (m_audioManager)
        m_audioManager->Play(clipRef, channel, delaySamples, force, looping, std::move(callback), pitch);
}

void AudioAccess::PlayMusic(const MWAudio::AudioClipReference* clipRef, int32_t delaySamples, bool force,
                            bool looping, std::function<void()> callback, int32_t channel, float pitch)
{
    if (m_audioManager)
        m_audioManager->Play(clipRef, channel, delaySamples, force, looping, std::move(callback), pitch);
}

void AudioAccess::PlayOneShotSFX(const MWAudio::AudioClipReference* clip, float volume, int32_t channel,
                                 float pitch)
{
    if (m_audioManager)
        m_audioManager->PlayOneShot(clip, channel, volume, pitch);
}

// A time of 0 asks for the change at once, so both volume calls share one path.
void AudioAccess::SetChannelVolume(int32_t channel, float volume)
{
    SetChannelVolumeInTime(channel, volume, 0.0f);
}

void AudioAccess::SetChannelVolumeInTime(int32_t channel, float volume, float time)
{
    if (m_audioManager)
        m_audioManager->SetChannelVolumeInTime(channel, volume, time);
}

void AudioAccess::Stop(int32_t channel)
{
    if (m_audioManager)
        m_audioManager->Stop(channel);
}

// Gives null without a manager, so callers must test the result before using it.
MWAudio::AudioChannel* AudioAccess::GetChannel(int32_t channel) const
{
    return m_audioManager ? m_audioManager->GetChannel(channel) : nullptr;
}

MWAudio::AudioSoundList* AudioAccess::AudioSoundList() const
{
    return m_audioManager ? m_audioManager->AudioSoundList() : nullptr;
}

// True without a manager, so this does not prove that a sound can be played.
bool AudioAccess::SFXEnabled() const
{
    return !m_audioManager || m_audioManager->SFXEnabled();
}

void AudioAccess::SetSFXEnabled(bool enabled)
{
    if (m_audioManager)
        m_audioManager->SetSFXEnabled(enabled);
}

bool AudioAccess::MusicEnabled() const
{
    return !m_audioManager || m_audioManager->MusicEnabled();
}

void AudioAccess::SetMusicEnabled(bool enabled)
{
    if (m_audioManager)
        m_audioManager->SetMusicEnabled(enabled);
}

// The manager is taken by value: if IsFree refuses, the existing access stays in place and the new
// manager is destroyed with the parameter.
void Atrium::InitialiseAudioAtrium(std::unique_ptr<MWAudio::AudioManager> audioManager)
{
    if (IsFree(m_audioAccess.get(), "audio"))
        m_audioAccess = std::make_shared<AudioAccess>(std::move(audioManager));
}

} // namespace MWCore
