#pragma once
// Reads RIFF WAVE files of integer PCM: 8-bit (unsigned) or 16-bit (signed, little-endian),
// mono or stereo, any sample rate from 1 Hz to MAX_FREQUENCY (WAVE_FORMAT_EXTENSIBLE with a
// PCM sub-format too). Chunks other than "fmt " and "data" are skipped; bytes of a last partial
// frame are ignored. Anything else (compressed or float data, 24-bit samples, more channels, a
// chunk that runs past the end of the file, no samples) is an error that starts with the
// file's name.

#include "platform/assets/LoadResult.h"
#include "platform/audio/AudioSamples.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace Engine
{

class WavReader
{
public:
    static constexpr int32_t MAX_FREQUENCY = 384000;
    static constexpr uintmax_t MAX_FILE_BYTES = 256u << 20;

    static LoadResult ReadFile(const std::filesystem::path& file, AudioSamples& out);
    // `label` names the data in errors.
    static LoadResult Read(std::string_view label, std::span<const uint8_t> bytes, AudioSamples& out);
};

} // namespace Engine
