/*
 * Tests the WAVE reader on file images built in memory, and clip loading on paths on disk. Small
 * helpers append little-endian numbers and chunk tags to a byte vector, and MakeWav uses them to
 * turn a layout into a complete file. One table checks decoded samples; another feeds in
 * unsupported layouts and damaged bytes and checks the error text. The last tests load a missing
 * file and the sounds in the asset folder.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Low byte first, as RIFF requires: 0x1234 becomes 34 12. The casts drop anything above 16 bits.
void PutU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, so 22050 (0x5622) is written as 22 56 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Copies exactly four characters and no terminator, so a shorter tag must be padded with a space,
// as in "fmt ".
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// The defaults describe 16-bit mono PCM. Tests override fields with designated initializers, which
// must keep the order of declaration, so moving a field here breaks those calls.
struct WavLayout
{
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::vector<uint8_t> data;
    bool extensible = false;
    bool junkChunk = false; // an odd-sized chunk before fmt, which must be skipped with its pad byte
};

std::vector<uint8_t> MakeWav(const WavLayout& layout)
{
    // Built before the RIFF header because that header states the body's size, the WAVE tag
    // included.
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    if (layout.junkChunk)
    {
        PutTag(body, "LIST");
        // The size counts the three data bytes but not the pad byte that follows. A reader that
        // skips only three bytes would look for the next chunk one byte early.
        PutU32(body, 3);
        body.insert(body.end(), {1, 2, 3, 0});
    }
    PutTag(body, "fmt ");
    // 16 bytes cover the fields up to the bit depth; the extensible form adds a 2-byte size and
    // the 22 bytes it announces.
    PutU32(body, layout.extensible ? 40 : 16);
    PutU16(body, layout.extensible ? 0xFFFE : layout.format);
    PutU16(body, layout.channels);
    PutU32(body, layout.rate);
    // Bytes per frame: two 16-bit channels give 2 * 16 / 8 = 4.
    const uint16_t block = static_cast<uint16_t>(layout.channels * layout.bits / 8);
    PutU32(body, layout.rate * block);
    PutU16(body, block);
    PutU16(body, layout.bits);
    if (layout.extensible)
    {
        // The extension's length: 2 bytes of valid bits, 4 of channel mask and 16 of GUID, the
        // last written as 2 + 14.
        PutU16(body, 22);
        PutU16(body, layout.bits);
        PutU32(body, 0);
        PutU16(body, layout.format); // the sub-format GUID starts with the format tag
        body.insert(body.end(), 14, 0);
    }
    PutTag(body, "data");
    PutU32(body, static_cast<uint32_t>(layout.data.size()));
    body.insert(body.end(), layout.data.begin(), layout.data.end());

    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavReaderTest, DecodesIntegerPcm)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        int32_t channels;
        int32_t rate;
        std::vector<float> samples;
    };
    // Unsigned 8-bit values are centred on 128, so 0 gives -1 and 255 gives 127/128. Signed 16-bit
    // values are divided by 32768: bytes 00 80 are -32768, or -1, and 00 20 are 8192, or 0.25. The
    // stereo case has nine bytes at four per frame, so the last byte belongs to no whole frame.
    const Case cases[] = {
        {"8-bit is unsigned",
         MakeWav({.bits = 8, .data = {0, 128, 255}}),
         1,
         22050,
         {-1.0f, 0.0f, 127.0f / 128.0f}},
        {"16-bit stereo, a partial frame dropped",
         MakeWav(
             {.channels = 2, .rate = 11025, .data = {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40, 0x00, 0xC0, 0x12}}),
         2,
         11025,
         {-1.0f, 32767.0f / 32768.0f, 0.5f, -0.5f}},
        {"extensible PCM",
         MakeWav({.rate = 48000, .data = {0x00, 0x20}, .extensible = true}),
         1,
         48000,
         {0.25f}},
        {"other chunks skipped", MakeWav({.data = {0x00, 0xE0}, .junkChunk = true}), 1, 22050, {-0.25f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioSamples out;
        const LoadResult result = WavReader::Read("test.wav", c.file, out);
        ASSERT_TRUE(result) << result.Error();
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.frequency, c.rate);
        // Sizes must match before the loop indexes both vectors.
        ASSERT_EQ(out.data.size(), c.samples.size());
        for (size_t i = 0; i < out.data.size(); ++i)
            EXPECT_FLOAT_EQ(out.data[i], c.samples[i]) << i;
    }
}

TEST(WavReaderTest, BadDataFailsWithAMessageNamingTheFile)
{
    const std::vector<uint8_t> good = MakeWav({.data = {0, 0, 0, 0}});
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* fragment;
    };
    std::vector<uint8_t> notRiff = good;
    notRiff[0] = 'X';
    // Cutting three bytes leaves one of the four that the data chunk's header still announces.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
    std::vector<uint8_t> dataOnly;
    PutTag(dataOnly, "RIFF");
    PutU32(dataOnly, 16);
    PutTag(dataOnly, "WAVE");
    PutTag(dataOnly, "data");
    PutU32(dataOnly, 2);
    PutU16(dataOnly, 0);
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format fields make 36.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36); // up to the end of the fmt chunk
    std::vector<uint8_t> wrongBlock = good;
    // Offset 32 is the low byte of the block size: 12 + 8 bytes of headers, then format, channels,
    // rate and byte rate take another 12.
    wrongBlock[32] = 4; // block size of a 16-bit mono file must be 2
    // Most rows differ from a valid file in one respect, so the fragment shows which check refused
    // it. In the last row one byte is less than a 16-bit frame, which leaves nothing to decode.
    const Case cases[] = {
        {"not RIFF", notRiff, "not a WAVE file"},
        {"empty", {}, "not a WAVE file"},
        {"float samples", MakeWav({.format = 3, .bits = 32, .data = {0, 0, 0, 0}}),
         "format 3 is not supported"},
        {"24-bit", MakeWav({.bits = 24, .data = {0, 0, 0}}), "24-bit samples are not supported"},
        {"three channels", MakeWav({.channels = 3, .data = {0, 0, 0, 0, 0, 0}}),
         "3 channels are not supported"},
        {"rate zero", MakeWav({.rate = 0, .data = {0, 0}}), "sample rate 0"},
        {"block size", wrongBlock, "block size 4"},
        {"truncated", truncated, "'data' chunk claims 4 bytes but only 1 remain"},
        {"data first", dataOnly, "data chunk comes before the fmt chunk"},
        {"no data", noData, "no data chunk"},
        {"no samples", MakeWav({.data = {0}}), "no samples"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioSamples out;
        const LoadResult result = WavReader::Read("Sounds/Bad.wav", c.bytes, out);
        ASSERT_FALSE(result);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file's name.
        EXPECT_EQ(result.Error().rfind("Sounds/Bad.wav: ", 0), 0u) << result.Error();
        EXPECT_NE(result.Error().find(c.fragment), std::string::npos) << result.Error();
    }
}

TEST(WavReaderTest, MissingFileIsNamed)
{
    std::unique_ptr<AudioClip> clip;
    const LoadResult result = AudioClip::LoadWav("/nonexistent/dir/Boom.wav", clip);
    ASSERT_FALSE(result);
    EXPECT_NE(result.Error().find("/nonexistent/dir/Boom.wav"), std::string::npos);
    // A failed load leaves the caller's pointer empty.
    EXPECT_EQ(clip, nullptr);
}

// The sounds the repository ships (made by scripts/make-sounds) load as the small clips they
// are meant to be.
TEST(WavReaderTest, ShippedSoundsLoad)
{
    const std::filesystem::path folder = std::filesystem::path(SQUAD_ASSET_DIR) / "Resources" / "Sounds";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".wav")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++count;
        std::unique_ptr<AudioClip> clip;
        const LoadResult result = AudioClip::LoadWav(entry.path(), clip);
        ASSERT_TRUE(result) << result.Error();
        // A loaded clip is named after its file, without folder or extension.
        EXPECT_EQ(clip->Name(), entry.path().stem().string());
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 22050);
        // The name's prefix picks the length limit: 10 seconds for music and 1 second for other
        // sounds.
        const bool music = clip->Name().starts_with("Music");
        EXPECT_LE(clip->Length(), music ? 10.0f : 1.0f);
    }
    // Without a minimum count, an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(count, 7u);
}

} // namespace
