#pragma once
// The audio frame system: it owns the voice mixer that audio sources play through, connects
// it to a backend, and in the late step (10) steps the mixers' snapshot transitions by the real
// frame time.
//
// With no backend attached, playback still moves on: the late step mixes the real frame time's
// worth of frames and drops them, so that clips end, and IsPlaying turns false, on time in a
// headless run, deterministically under a manual clock. A backend that is attached takes over
// the pace (the null backend advances only by what a test renders).
//
// The main mixer is where sources find the output group they name: the one set with
// SetMainMixer, or else a default mixer with Master, Music and SFX groups.
//
// One process-wide instance. It joins the world when a source becomes live, a backend is
// attached or a transition starts. A world reset stops every voice, detaches the backend (not
// owned), drops the default mixer and forgets the main mixer.

#include "platform/audio/VoiceMixer.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{

class AudioBackend;
class AudioClip;
class AudioMixer;
class AudioMixerGroup;

class AudioSystem final : public FrameSystem
{
public:
    static constexpr int SYSTEM_PRIORITY = 3000; // after the camera rig and the render system's late step
    static constexpr int32_t DEFAULT_FREQUENCY = 44100;
    static constexpr int32_t DEFAULT_CHANNELS = 2;

    static AudioSystem& Get();

    // Not owned. The voice mixer takes the backend's format; null detaches.
    void SetBackend(AudioBackend* backend);
    AudioBackend* Backend() const { return m_backend; }
    // Detaches `backend` if it is the one attached (backends call this as they are destroyed).
    void DetachBackend(AudioBackend* backend);

    VoiceMixer& Voices() { return m_voices; }

    AudioMixer& MainMixer();
    void SetMainMixer(AudioMixer* mixer); // null: the default mixer
    // A group of the main mixer by name; null for an empty or unknown name.
    AudioMixerGroup* FindGroup(std::string_view name);

    // A fire-and-forget play of `clip` at full pitch with no group. Sound has no position in
    // this engine, so `position` only documents the caller's intent.
    void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.0f);

    void LateStep() override;

    // Used by sources, mixers and groups.
    void EnsureRegistered();
    void AddMixer(AudioMixer* mixer);
    void RemoveMixer(AudioMixer* mixer);
    int32_t AcquireGroupSlot();
    void ReleaseGroupSlot(int32_t slot);
    // The output format playback is measured in (the backend's, or the default).
    int32_t OutputFrequency() const { return m_voices.OutputFrequency(); }

private:
    AudioSystem();
    void Clear();
    void AdvanceWithoutBackend(double seconds);

    VoiceMixer m_voices;
    AudioBackend* m_backend = nullptr;
    std::unique_ptr<AudioMixer> m_defaultMixer;
    Ref<AudioMixer> m_mainMixer;
    std::vector<AudioMixer*> m_mixers; // in creation order
    std::vector<int32_t> m_freeGroupSlots;
    int32_t m_nextGroupSlot = 0;
    std::vector<float> m_scratch; // the dropped mix of backend-less playback
    double m_pendingFrames = 0.0;
    bool m_registered = false;
    bool m_resetHookAdded = false;
};

} // namespace Engine
