#pragma once
// The samples of a clip: interleaved frames of one or two channels, as floats in [-1, 1]. They
// never change once shared: the mixer keeps playing the samples it was given while the clip
// takes new ones.

#include <cstdint>
#include <vector>

namespace Engine
{

struct AudioSamples
{
    std::vector<float> data; // frames × channels
    int32_t channels = 1;
    int32_t frequency = 44100; // frames per second

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(data.size()) / channels : 0; }
};

} // namespace Engine
