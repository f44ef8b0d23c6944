#pragma once
// The audio access object: forwards to the audio manager, which it owns. Without a manager
// the switches read on (their saved default) and every command does nothing.
//
// Defaults follow how the game plays its sounds: no delay, forced over whatever plays, not
// looping, no callback, at pitch 1; effects on the effects channel, music on the music
// channel. Delays count samples at 44.1 kHz (44100 is one second).

#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioClipReference.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace MWCore
{

class AudioAccess
{
public:
    explicit AudioAccess(std::unique_ptr<MWAudio::AudioManager> audioManager);
    ~AudioAccess();
    AudioAccess(const AudioAccess&) = delete;
    AudioAccess& operator=(const AudioAccess&) = delete;

    void PlaySFX(const MWAudio::AudioClipReference* clipRef, int32_t delaySamples = 0, bool force = true,
                 bool looping = false, std::function<void()> callback = {},
                 int32_t channel = MWAudio::AudioManager::CHANNEL_SFX, float pitch = 1.0f);
    void PlayMusic(const MWAudio::AudioClipReference* clipRef, int32_t delaySamples = 0, bool force = true,
                   bool looping = false, std::function<void()> callback = {},
                   int32_t channel = MWAudio::AudioManager::CHANNEL_MUSIC, float pitch = 1.0f);
    void PlayOneShotSFX(const MWAudio::AudioClipReference* clip, float volume = 1.0f,
                        int32_t channel = MWAudio::AudioManager::CHANNEL_SFX, float pitch = 1.0f);
    void SetChannelVolume(int32_t channel, float volume);
    void SetChannelVolumeInTime(int32_t channel, float volume, float time);
    void Stop(int32_t channel);
    MWAudio::AudioChannel* GetChannel(int32_t channel) const;

    MWAudio::AudioSoundList* AudioSoundList() const;
    bool SFXEnabled() const;
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const;
    void SetMusicEnabled(bool enabled);

    MWAudio::AudioManager* Manager() const { return m_audioManager.get(); }

private:
    std::unique_ptr<MWAudio::AudioManager> m_audioManager;
};

} // namespace MWCore
