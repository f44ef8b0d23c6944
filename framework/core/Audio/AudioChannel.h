#pragma once
// One channel of the audio manager: a long-lived object with its own audio source routed to
// one mixer group. It plays one clip at a time (with an end-of-clip callback), one-shots over
// it, and fades for pause and resume.
//
// Fades: one per channel. A pause or resume fade, and a timed volume change started by the
// audio manager on the shared routine host (tracked here with TrackVolumeFade), each stop the
// one running before them; so does a volume set at once.

#include "framework/core/Audio/AudioClipReference.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>

namespace MWAudio
{

class AudioChannel : public Engine::Behaviour
{
public:
    // Play delays are counted in samples at this rate: a delay of 44100 is one second.
    static constexpr int32_t DELAY_SAMPLE_RATE = 44100;

    // Adds the channel's audio source to this object and routes it to `mixerGroup`.
    void Init(Engine::AudioMixerGroup* mixerGroup);

    // The base volume: the multiplier of every clip played with Play and the level Unpause
    // fades back to. Negative values count as 0; a value that is not a number is ignored.
    void SetVolume(float volume);
    float GetVolume() const { return m_baseVolume; }
    bool GetChannelPaused() const { return m_channelPaused; }
    void SetLooping(bool looping);

    // Plays the reference's clip at clip volume x base volume (at most 1), after delaySamples
    // samples at DELAY_SAMPLE_RATE. A busy source keeps its clip unless `force` is set; the
    // callback then is dropped. The callback runs once, when the clip has played through its
    // length once (after the delay, at its pitch, in real time not counting time spent paused;
    // at a pitch of about 0 the clip never gets there); a later Play or Stop cancels it.
    void Play(const AudioClipReference* clip, int32_t delaySamples, bool force, bool looping,
              std::function<void()> callback, float pitch);
    // Plays the clip over whatever plays, at clip volume x volume, then sets the source's pitch
    // (which applies to everything the source plays).
    void PlayOneShot(const AudioClipReference* clip, float volume, float pitch);
    // Stops everything on the source and cancels the end-of-clip callback.
    void Stop();

    Engine::AudioSource* GetAudioSource() const { return m_audioSource.Get(); }
    Engine::AudioMixerGroup* GetAudioMixerGroup() const { return m_audioMixerGroup.Get(); }

    // Fades to silence over `time` seconds of game time and then pauses; at once when time is
    // about 0 (or below, or not a number).
    void Pause(float time);
    // Resumes and fades to the base volume over `time`; at once when time is about 0.
    void Unpause(float time);

    // The timed volume change running for this channel on the shared routine host.
    void TrackVolumeFade(Engine::RoutineHandle handle) { m_volumeFn = handle; }
    // Stops the running fade, whichever kind it is.
    void StopFades();

private:
    static bool IsInstant(float time);
    Engine::Routine Fade(float target, float time);
    Engine::Routine EndOfClip(double seconds);

    float m_baseVolume = 1.0f;
    Engine::Ref<Engine::AudioSource> m_audioSource;
    std::function<void()> m_callback;
    Engine::Ref<Engine::AudioMixerGroup> m_audioMixerGroup;
    bool m_channelPaused = false;
    Engine::RoutineHandle m_pauseFn;
    Engine::RoutineHandle m_callbackFn; // the end-of-clip wait, on this object
    Engine::RoutineHandle m_volumeFn;   // on the shared routine host
};

} // namespace MWAudio
