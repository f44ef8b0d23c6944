#pragma once
// A sound: frames of one or two channels at a sample rate, kept as floats. Clips come from WAV
// files (see WavReader) or from code. The mixer plays a clip at any output rate, scaling its
// speed by the rate ratio and the source's pitch.
//
// The samples are shared with the voices playing them: SetData gives the clip new samples and
// leaves playing voices on the old ones, and a clip destroyed while playing keeps sounding
// until its voices end.

#include "platform/assets/LoadResult.h"
#include "platform/audio/AudioSamples.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace Engine
{

class AudioClip final : public Object
{
public:
    static constexpr int32_t MAX_CHANNELS = 2;

    // Silence of `frames` frames; null (error logged) for sizes out of range.
    static std::unique_ptr<AudioClip> Create(std::string name, int64_t frames, int32_t channels,
                                             int32_t frequency);
    // Takes interleaved samples; null (error logged) when they do not make whole frames.
    static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int32_t channels, int32_t frequency);
    // A clip named after the file's stem; errors name the file.
    static LoadResult LoadWav(const std::filesystem::path& file, std::unique_ptr<AudioClip>& out);
    // A loader for Resources::AddAssetKind(".wav", ...): `file` is relative to the asset root.
    static LoadResult LoadAsset(const std::string& path, const std::string& file,
                                std::unique_ptr<Object>& out);

    int64_t Frames() const { return m_samples->Frames(); }
    int32_t Channels() const { return m_samples->channels; }
    int32_t Frequency() const { return m_samples->frequency; }
    float Length() const; // seconds

    // Copies interleaved samples out from frame `offset` on (as many whole frames as fit and
    // remain). Returns the frames copied.
    int64_t GetData(std::span<float> out, int64_t offset) const;
    // Writes interleaved samples from frame `offset` on; false (nothing changed) when they do
    // not fit or do not make whole frames.
    bool SetData(std::span<const float> samples, int64_t offset);

    const std::shared_ptr<const AudioSamples>& Samples() const { return m_samples; }

private:
    explicit AudioClip(std::shared_ptr<const AudioSamples> samples) : m_samples(std::move(samples)) {}

    std::shared_ptr<const AudioSamples> m_samples;
};

} // namespace Engine
