#pragma once
// Plays clips on an object. A source has one main voice, started by Play and reported by
// IsPlaying and Time, and any number of one-shots (PlayOneShot) that play over it. Volume, pitch,
// mute, pause and the output group apply to the main voice and the one-shots alike; Stop stops
// them all. Sound has no position: every source is heard at its own level wherever it is.
//
//   Play         restarts the clip from the start (a playing or paused clip too); one-shots go on
//   PlayDelayed  the same after a delay in real seconds (IsPlaying is true while it waits)
//   Pause        holds everything where it is; UnPause goes on from there
//   Stop         ends everything; Time reads 0
// A clip that does not loop ends by itself; IsPlaying then reads false. Changing the clip stops
// the main voice. Playing needs a live source (enabled, on an active object): otherwise a
// warning names the object and nothing plays. Disabling the source or deactivating its object
// stops it; enabling it plays the clip again when playOnAwake is set.
//
// Output group: the group set with SetOutputAudioMixerGroup, or else the main mixer's group
// named by the authored m_outputGroup ("Music", "SFX"; empty: no group), looked up when a
// voice starts.
//
// Changes take effect in the mixer at once (it is lock-protected; the audio thread never reads
// this component).

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Engine
{

class AudioSource : public Behaviour
{
public:
    static constexpr float MAX_PITCH = 3.0f;

    AudioSource();

    void Reflect(Fields& fields) override;

    AudioClip* Clip() const { return m_clip.Get(); }
    void SetClip(AudioClip* clip);
    float Volume() const { return m_volume; }
    void SetVolume(float volume); // clamped to [0, 1]
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch); // clamped to [0, MAX_PITCH]
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    AudioMixerGroup* OutputAudioMixerGroup() const { return m_outputMixerGroup.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);
    const std::string& OutputGroupName() const { return m_outputGroup; }
    void SetOutputGroupName(std::string name);

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const; // the main voice: started (or waiting to start) and not paused
    bool IsPaused() const;
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // Seconds into the main voice's clip; 0 when nothing plays.
    float Time() const;
    void SetTime(float seconds);

    // A fire-and-forget play of `clip` (see AudioSystem::PlayClipAtPoint).
    static void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;
    float Gain() const { return m_mute ? 0.0f : m_volume; }
    int32_t GroupSlot() const;
    VoiceStart MakeStart(AudioClip& clip) const;
    void StartMain(double delaySeconds);

    AssetRef<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_mute = false;
    std::string m_outputGroup;
    Ref<AudioMixerGroup> m_outputMixerGroup;

    uint64_t m_owner;
    VoiceId m_voice;
};

} // namespace Engine
