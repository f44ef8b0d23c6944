#pragma once
// The text of a ghost file: one GhostData as the framework's JSON text, members in the order
// "m_fileName", "m_recordingTime", "m_frameRate", "m_frames"; each frame has "position" {x, y,
// z}, "rotation" {x, y, z, w}, "events" (the bit set as a signed 32-bit number: bit 31 reads as
// a negative number) and "metadata" (an array, empty when the frame has none) of {"key",
// "vector3Value" {x, y, z}, "integerValue", "floatValue"}.
//
// Reading ignores members it does not know and leaves missing ones at their defaults (0, empty,
// absent; an empty "metadata" array reads as absent). It refuses, with the reason, text that is
// not JSON, a member of the wrong type, an integer outside 32 bits, a number past the float
// range, a recording without samples, a frame rate that is not positive, a negative recording
// time, and anything past the limits below, which the writer shares: nothing is written that
// the reader would refuse.

#include "framework/gameplay/Ghosts/GhostManager.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace MWGameplay
{

class GhostDataJson
{
public:
    using GhostData = GhostManager::GhostData;

    static constexpr size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;
    // About 1.8 hours at 30 samples per second.
    static constexpr size_t MAX_FRAMES = 200000;
    static constexpr size_t MAX_METADATA_PER_FRAME = 64;

    // Nullopt (with the reason in *error) when the recording breaks a rule of the reader.
    static std::optional<std::string> Encode(const GhostData& data, std::string* error = nullptr);
    static std::optional<GhostData> Decode(std::string_view text, std::string* error = nullptr);
    // The reader's rules for a whole recording, as Encode checks them.
    static bool IsValid(const GhostData& data, std::string* error = nullptr);
};

} // namespace MWGameplay
