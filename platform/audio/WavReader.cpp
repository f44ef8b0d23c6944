/*
 * Turns the bytes of a RIFF WAVE file into float samples. ReadFile checks the size, loads the
 * whole file and passes it to Read, which walks the chunks, takes the format from "fmt " and
 * finishes at the first "data" chunk. ReadU16 and ReadU32 check no bounds, so the sizes must be
 * tested before they are called. Only DecodeSamples writes to the output, after the checks, so a
 * returned failure leaves it unchanged.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace Engine
{

namespace
{
constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr size_t CHUNK_HEADER_BYTES = 8;
constexpr size_t FMT_MIN_BYTES = 16;
constexpr size_t FMT_EXTENSIBLE_BYTES = 40;
constexpr size_t EXTENSIBLE_SUBFORMAT_OFFSET = 24;

// Assembles the value low byte first, whatever the host's byte order or the alignment: 0x44 0xAC
// gives 0xAC44, which is 44100. The caller must make sure that at + 1 is in range.
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at)
{
    // Each byte is widened to unsigned before its shift, since a byte of 128 or more moved up 24
    // bits would not fit a signed int.
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// Input too short to hold the tag gives false, so a truncated header is reported as not being a
// WAVE file instead of being read past its end.
bool HasTag(std::span<const uint8_t> bytes, size_t at, const char* tag)
{
    return bytes.size() >= at + 4 &&
           std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

struct Format
{
    uint16_t channels = 0;
    uint32_t frequency = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Checks a "fmt " chunk; empty when it is usable, else what is wrong with it.
std::string ReadFormat(std::span<const uint8_t> chunk, Format& format)
{
    if (chunk.size() < FMT_MIN_BYTES)
        return "the fmt chunk is too short (" + std::to_string(chunk.size()) + " bytes)";
    uint16_t tag = ReadU16(chunk, 0);
    // An extensible header carries the real format tag in the first two bytes of its sub-format.
    // If the chunk is too short for that, the tag stays 0xFFFE and is refused below.
    if (tag == FORMAT_EXTENSIBLE && chunk.size() >= FMT_EXTENSIBLE_BYTES)
        tag = ReadU16(chunk, EXTENSIBLE_SUBFORMAT_OFFSET);
    format.channels = ReadU16(chunk, 2);
    format.frequency = ReadU32(chunk, 4);
    format.blockAlign = ReadU16(chunk, 12);
    format.bits = ReadU16(chunk, 14);
    if (tag != FORMAT_PCM)
        return "format " + std::to_string(tag) + " is not supported (only integer PCM is)";
    if (format.bits != 8 && format.bits != 16)
        return std::to_string(format.bits) + "-bit samples are not supported (only 8 and 16 are)";
    if (format.channels != 1 && format.channels != 2)
        return std::to_string(format.channels) + " channels are not supported (only 1 and 2 are)";
    if (format.frequency == 0 || format.frequency > static_cast<uint32_t>(WavReader::MAX_FREQUENCY))
        return "sample rate " + std::to_string(format.frequency) + " is out of range";
    // 16-bit stereo must give 4. This also guarantees a non-zero blockAlign, by which
    // DecodeSamples divides.
    if (format.blockAlign != format.channels * (format.bits / 8))
        return "block size " + std::to_string(format.blockAlign) + " does not match " +
               std::to_string(format.channels) + " channels of " + std::to_string(format.bits) + " bits";
    return {};
}

// Needs a format that ReadFormat has accepted: the loops rely on blockAlign matching the channels
// and bits to stay within the data.
void DecodeSamples(std::span<const uint8_t> data, const Format& format, AudioSamples& out)
{
    // Integer division drops a partial last frame: 10 bytes in blocks of 4 make 2 frames.
    const size_t frames = data.size() / format.blockAlign;
    const size_t count = frames * format.channels;
    out.data.resize(count);
    if (format.bits == 8)
    {
        // Unsigned bytes are centred on 128: 0 becomes -1, 128 becomes 0 and 255 becomes about
        // 0.992.
        for (size_t i = 0; i < count; ++i)
            out.data[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    }
    else
    {
        // The cast to int16_t restores the sign: bytes 0x00 0x80 read as 32768, turn into -32768
        // and give -1.
        for (size_t i = 0; i < count; ++i)
            out.data[i] = static_cast<float>(static_cast<int16_t>(ReadU16(data, i * 2))) / 32768.0f;
    }
    out.channels = format.channels;
    out.frequency = static_cast<int32_t>(format.frequency);
}
} // namespace

LoadResult WavReader::Read(std::string_view label, std::span<const uint8_t> bytes, AudioSamples& out)
{
    const std::string name(label);
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE"))
        return LoadResult::Fail(name + ": not a WAVE file (no RIFF/WAVE header)");
    Format format;
    bool haveFormat = false;
    // Chunks start after the RIFF tag, a four-byte size that is not consulted, and the WAVE tag.
    size_t at = 12;
    while (at + CHUNK_HEADER_BYTES <= bytes.size())
    {
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + CHUNK_HEADER_BYTES;
        // Compares with what remains instead of adding size to body, so a huge claimed size cannot
        // wrap round. The loop condition keeps body within the input, so the subtraction cannot go
        // below zero.
        if (size > bytes.size() - body)
            return LoadResult::Fail(name + ": the '" +
                                    std::string(bytes.begin() + at, bytes.begin() + at + 4) +
                                    "' chunk claims " + std::to_string(size) + " bytes but only " +
                                    std::to_string(bytes.size() - body) + " remain");
        const std::span<const uint8_t> chunk = bytes.subspan(body, size);
        if (HasTag(bytes, at, "fmt "))
        {
            if (std::string problem = ReadFormat(chunk, format); !problem.empty())
                return LoadResult::Fail(name + ": " + problem);
            haveFormat = true;
        }
        else if (HasTag(bytes, at, "data"))
        {
            if (!haveFormat)
                return LoadResult::Fail(name + ": the data chunk comes before the fmt chunk");
            if (chunk.size() < format.blockAlign)
                return LoadResult::Fail(name + ": the file has no samples");
            DecodeSamples(chunk, format, out);
            return LoadResult::Ok();
        }
        // A 5-byte body at offset 20 puts the next header at 26; without the padding byte, every
        // later tag would be read one byte off.
        at = body + size + (size & 1u); // chunks are padded to an even size
    }
    return LoadResult::Fail(name + (haveFormat ? ": no data chunk" : ": no fmt chunk"));
}

LoadResult WavReader::ReadFile(const std::filesystem::path& file, AudioSamples& out)
{
    const std::string label = file.string();
    // With an error code, file_size reports a missing file here instead of throwing.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return LoadResult::Fail(label + ": cannot read the sound (" + error.message() + ")");
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > MAX_FILE_BYTES)
        return LoadResult::Fail(label + ": the sound is larger than " + std::to_string(MAX_FILE_BYTES) +
                                " bytes");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream stream(file, std::ios::binary);
    // A file that has shrunk since its size was taken gives a short read, which fails the stream
    // and ends here.
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return LoadResult::Fail(label + ": cannot read the sound");
    return Read(label, bytes, out);
}

} // namespace Engine
