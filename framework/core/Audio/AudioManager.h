#pragma once
// The core's audio service: one channel per group of the game's mixer (in the mixer's order,
// which is expected to start Master, Music, SFX to match the channel constants), playing,
// one-shots, stopping and timed volume changes per channel; the music and sound-effect
// switches, saved and applied by moving to one of four mixer snapshots; and the standard sound
// list. Game code reaches it through Atrium::Audio().
//
// Channel numbers: Play and PlayOneShot send a number outside the channel list (the one-shot
// channel -1 among them) to the fire-and-forget positional play; Stop ignores it; the other
// per-channel calls log an error and do nothing (or return null). Without a delegate there are
// no channels and every call is safe.

#include "framework/core/Ads/AdsManager.h"
#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioClipReference.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace MWAudio
{

class AudioManager
{
public:
    static constexpr int32_t CHANNEL_ONESHOT = -1;
    static constexpr int32_t CHANNEL_MASTER = 0;
    static constexpr int32_t CHANNEL_MUSIC = 1;
    static constexpr int32_t CHANNEL_SFX = 2;

    // The names the analytics record of a switch change carries.
    static constexpr std::string_view MUSIC_INTERACTION_NAME = "Audio Music";
    static constexpr std::string_view SFX_INTERACTION_NAME = "Audio SFX";

    // The project's audio settings (the AudioInterface component).
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual Engine::AudioMixer* GetAudioMixer() const = 0;
        virtual Engine::AudioMixerSnapshot* GetAllSnapshot() const = 0;
        virtual Engine::AudioMixerSnapshot* GetNoneSnapshot() const = 0;
        virtual Engine::AudioMixerSnapshot* GetMusicSnapshot() const = 0;
        virtual Engine::AudioMixerSnapshot* GetSFXSnapshot() const = 0;
        virtual MWAudio::AudioSoundList* GetAudioSoundList() const = 0;
    };

    AudioManager() = default;
    // Removes the channel objects it made.
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Keeps `del` (which must outlive the manager, or be an engine object, which is then
    // noticed when gone); when set, makes one channel object per mixer group, kept across scene
    // loads, checks that the first three groups are Master, Music and SFX (an error names a
    // mismatch; the mixer's order stays the channel order), and reads the saved switches.
    // A second call is refused with a warning.
    void Initialise(IDelegate* del);

    // Moves at once to the snapshot for the switches: both on: All; music only: Music; effects
    // only: SFX; both off: None.
    void UpdateChannels();

    bool MusicEnabled() const { return m_musicEnabled; }
    // Sets the switch, applies and saves it (it reaches the disk at the next store save), and
    // records the change for analytics.
    void SetMusicEnabled(bool enabled);
    bool SFXEnabled() const { return m_sfxEnabled; }
    void SetSFXEnabled(bool enabled);

    // The delegate's sound list; null without one.
    MWAudio::AudioSoundList* AudioSoundList() const;

    // Plays on a channel (see AudioChannel::Play); delaySamples counts samples at 44.1 kHz.
    // Outside the channel list: the positional play (no pitch, loop or callback). Nothing for
    // a missing reference or clip.
    void Play(const AudioClipReference* clipRef, int32_t channel, int32_t delaySamples, bool force,
              bool looping, std::function<void()> callback, float pitch);
    void PlayOneShot(const AudioClipReference* clip, int32_t channel, float volume, float pitch);
    // A fire-and-forget play of the clip at full volume.
    void PlayClipAtPoint(const AudioClipReference* clip, const Engine::Vector3& position);
    void Stop(int32_t channel);

    AudioChannel* GetChannel(int32_t channel) const;
    Engine::AudioSource* GetAudioSourceForChannel(int32_t channel) const;
    void SetLooping(int32_t channel, bool looping);
    // Sets the channel source's volume at once (time <= 0) or linearly over `time` seconds of
    // game time, on the shared routine host. It stops the channel's running fade; the base
    // volume is not changed. A volume that is not a number is refused.
    void SetChannelVolumeInTime(int32_t channel, float volume, float time);
    void PauseChannel(int32_t channel, float time);
    void UnpauseChannel(int32_t channel, float time);

    // Writes both switches to the saved values.
    void SaveAudioSettings();

    // Silences everything while an advertisement shows; the others restore the switches.
    void MuteForAds();
    void HandleAdStartedShow();
    void HandleAdShown(MWCore::AdsManager::VideoResult s);
    void HandleAdFailedShow();

    int32_t ChannelCount() const { return static_cast<int32_t>(m_channels.size()); }

private:
    IDelegate* Delegate() const;
    bool InRange(int32_t channel) const { return channel >= 0 && channel < ChannelCount(); }
    // The channel, or null with an error naming the operation and the number.
    AudioChannel* RequireChannel(int32_t channel, const char* operation) const;
    void CreateChannels(const Engine::AudioMixer& mixer);
    void CheckChannelOrder(const Engine::AudioMixer& mixer) const;
    void TransitionTo(Engine::AudioMixerSnapshot* snapshot, const char* which) const;
    void RecordToggle(std::string_view name, bool value) const;

    IDelegate* m_delegate = nullptr;
    Engine::Ref<Engine::Object> m_delegateObject; // set when the delegate is an engine object
    std::vector<Engine::Ref<AudioChannel>> m_channels;
    [[maybe_unused]] float m_musicPausePosition = 0.0f; // not read: music resumes through Unpause
    bool m_sfxEnabled = true;
    bool m_musicEnabled = true;
    [[maybe_unused]] int32_t m_oneShotIndex = 0; // not read: one-shots need no slot
};

} // namespace MWAudio
