/*
 * Makes clips from silence, given samples or WAV files, and copies frames out of and into them.
 * Each way of making a clip ends in one shared sample block, which is not changed in place once a
 * clip holds it. Offsets and lengths are counted in frames at the interface but in floats inside
 * the block, hence the multiplications by the channel count.
 */
#include "platform/audio/AudioClip.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/audio/WavReader.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Engine
{

namespace
{
bool CheckFormat(const std::string& name, int32_t channels, int32_t frequency)
{
    if (channels < 1 || channels > AudioClip::MAX_CHANNELS || frequency < 1 ||
        frequency > WavReader::MAX_FREQUENCY)
    {
        Log::Error("audio clip '" + name + "': " + std::to_string(channels) + " channels at " +
                   std::to_string(frequency) + " Hz is not a supported format");
        return false;
    }
    return true;
}
} // namespace

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int64_t frames, int32_t channels,
                                             int32_t frequency)
{
    if (frames < 0 || !CheckFormat(name, channels, frequency))
        return nullptr;
    return FromSamples(std::move(name), std::vector<float>(static_cast<size_t>(frames * channels), 0.0f),
                       channels, frequency);
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int32_t channels, int32_t frequency)
{
    if (!CheckFormat(name, channels, frequency))
        return nullptr;
    // CheckFormat has refused zero channels by now, so the remainder is defined. Five samples in
    // stereo leave one over and are refused.
    if (interleaved.size() % static_cast<size_t>(channels) != 0)
    {
        Log::Error("audio clip '" + name + "': " + std::to_string(interleaved.size()) +
                   " samples do not make whole " + std::to_string(channels) + "-channel frames");
        return nullptr;
    }
    auto samples = std::make_shared<AudioSamples>();
    samples->data = std::move(interleaved);
    samples->channels = channels;
    samples->frequency = frequency;
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(std::move(samples)));
    clip->SetName(std::move(name));
    return clip;
}

LoadResult AudioClip::LoadWav(const std::filesystem::path& file, std::unique_ptr<AudioClip>& out)
{
    auto samples = std::make_shared<AudioSamples>();
    if (LoadResult result = WavReader::ReadFile(file, *samples); !result)
        return result;
    out.reset(new AudioClip(std::move(samples)));
    out->SetName(file.stem().string());
    return LoadResult::Ok();
}

LoadResult AudioClip::LoadAsset(const std::string& path, const std::string& file,
                                std::unique_ptr<Object>& out)
{
    std::unique_ptr<AudioClip> clip;
    if (LoadResult result = LoadWav(AssetDatabase::Root() / file, clip); !result)
        return result;
    // Replaces the file stem that LoadWav set: a clip loaded as "Sounds/Shot" carries that full
    // path, not "Shot".
    clip->SetName(path);
    out = std::move(clip);
    return LoadResult::Ok();
}

float AudioClip::Length() const
{
    // Divides as doubles because a float cannot hold every frame count above 16,777,216 exactly.
    return static_cast<float>(static_cast<double>(Frames()) / static_cast<double>(Frequency()));
}

int64_t AudioClip::GetData(std::span<float> out, int64_t offset) const
{
    const int64_t channels = Channels();
    if (offset < 0 || offset >= Frames())
        return 0;
    // With 100 stereo frames, offset 90 and room for 64 floats, this is min(32, 10) = 10 frames,
    // or 20 floats; the rest of `out` is left untouched.
    const int64_t frames = std::min(static_cast<int64_t>(out.size()) / channels, Frames() - offset);
    const auto begin = m_samples->data.begin() + offset * channels;
    std::copy(begin, begin + frames * channels, out.begin());
    return frames;
}

bool AudioClip::SetData(std::span<const float> samples, int64_t offset)
{
    const int64_t channels = Channels();
    // With 100 stereo frames, 4 samples at offset 98 end at frame 100 and fit; 6 samples would end
    // at 101 and are refused.
    if (offset < 0 || samples.size() % static_cast<size_t>(channels) != 0 ||
        offset + static_cast<int64_t>(samples.size()) / channels > Frames())
        return false;
    // The change goes into a copy, so voices that hold the old block keep reading unchanged
    // samples. Each call copies the whole clip, however few frames it writes.
    auto changed = std::make_shared<AudioSamples>(*m_samples);
    std::copy(samples.begin(), samples.end(), changed->data.begin() + offset * channels);
    m_samples = std::move(changed);
    return true;
}

} // namespace Engine
