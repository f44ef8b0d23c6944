// The WAV reader on any bytes: it never crashes; what it accepts is a well-formed clip (whole
// frames, a sane channel count and rate, finite samples in [-1, 1]); what it refuses says why.

#include "platform/audio/WavReader.h"
#include "platform/core/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace
{
void Require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::AudioSamples samples;
    Engine::LoadResult result =
        Engine::WavReader::Read("Fuzz.wav", std::span<const uint8_t>(data, size), samples);
    if (!result)
    {
        Require(!result.Error().empty());
        return 0;
    }
    Require(samples.channels >= 1 && samples.channels <= 8);
    Require(samples.frequency > 0);
    Require(samples.data.size() % static_cast<size_t>(samples.channels) == 0);
    for (float v : samples.data)
        Require(std::isfinite(v) && v >= -1.0f && v <= 1.0f);
    return 0;
}
