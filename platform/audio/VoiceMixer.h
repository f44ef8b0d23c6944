#pragma once
// The software mixer: a fixed set of voices, each playing one clip's samples, summed into an
// interleaved float buffer of one or two channels and clamped to [-1, 1].
//
// A voice plays its samples from a position (in clip frames) that advances by
//   pitch × clip rate / output rate
// per output frame, reading between frames by linear interpolation; a looping voice wraps
// round (reading across the seam from the first frame), any other ends after its last frame.
// A mono clip feeds every output channel; a stereo clip feeds left and right, or their mean on
// a mono output. Its level is gain × scale × the gain of its mixer group (no group: 1). A
// delay (in output frames) holds the voice silent before it starts.
//
// Voices belong to an owner (an audio source; 0 for none): gain, pitch, pause and group are set
// for all of an owner's voices at once, since a source's one-shots follow the source.
//
// Thread safety: every call locks. The audio device's thread calls Mix; the main thread
// starts, changes and stops voices. The mixer never touches game objects, and never frees
// samples while mixing: an ended voice keeps its samples until ReleaseEnded (main thread).

#include "platform/audio/AudioSamples.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Engine
{

struct VoiceId
{
    static constexpr uint32_t NONE = 0xFFFFFFFFu;
    uint32_t slot = NONE;
    uint32_t generation = 0;

    bool IsValid() const { return slot != NONE; }
    friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

struct VoiceStart
{
    std::shared_ptr<const AudioSamples> samples;
    uint64_t owner = 0;
    float gain = 1.0f;  // the owner's level (volume, mute)
    float scale = 1.0f; // this voice's own factor (a one-shot's volume scale)
    float pitch = 1.0f;
    bool loop = false;
    int32_t group = -1;
    int64_t delayFrames = 0;
    double startFrame = 0.0;
};

struct VoiceState
{
    bool active = false; // started and not yet ended or stopped (delayed and paused count)
    bool paused = false;
    bool delayed = false;
    double position = 0.0; // clip frames
};

class VoiceMixer
{
public:
    static constexpr size_t MAX_VOICES = 64;
    static constexpr int32_t MAX_GROUPS = 64;

    VoiceMixer();

    void SetOutputFormat(int32_t frequency, int32_t channels); // channels 1 or 2
    int32_t OutputFrequency() const;
    int32_t OutputChannels() const;

    // An invalid id when the samples are empty or every voice is busy.
    VoiceId Start(const VoiceStart& start);
    void Stop(VoiceId voice);
    void StopOwner(uint64_t owner);
    void StopAll();
    VoiceState State(VoiceId voice) const;
    void SetLoop(VoiceId voice, bool loop);
    void Seek(VoiceId voice, double frame);

    void SetOwnerGain(uint64_t owner, float gain);
    void SetOwnerPitch(uint64_t owner, float pitch);
    void SetOwnerPaused(uint64_t owner, bool paused);
    void SetOwnerGroup(uint64_t owner, int32_t group);

    void SetGroupGain(int32_t group, float gain);
    // The group is gone: its voices play on with no group.
    void ClearGroup(int32_t group);

    size_t ActiveCount() const;
    // Drops the samples of ended voices (so that no clip memory is freed on the audio thread).
    void ReleaseEnded();

    // Overwrites `frames` interleaved frames of `out` with the mix and advances every voice.
    void Mix(float* out, size_t frames);

private:
    struct Voice
    {
        std::shared_ptr<const AudioSamples> samples;
        uint64_t owner = 0;
        double position = 0.0;
        int64_t delay = 0;
        float gain = 1.0f;
        float scale = 1.0f;
        float pitch = 1.0f;
        int32_t group = -1;
        uint32_t generation = 0;
        bool loop = false;
        bool paused = false;
        bool active = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    float GroupGain(int32_t group) const;
    template <class F> void ForOwner(uint64_t owner, F&& change);
    void MixVoice(Voice& voice, float* out, size_t frames) const;

    mutable std::mutex m_mutex;
    std::array<Voice, MAX_VOICES> m_voices{};
    std::array<float, MAX_GROUPS> m_groupGains{};
    int32_t m_frequency = 44100;
    int32_t m_channels = 2;
};

} // namespace Engine
