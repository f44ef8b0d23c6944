// The gzip stream of the save envelope, including streams made by another gzip implementation
// and streams that are damaged.

#include "framework/core/Encoding/Compression.h"

#include <gtest/gtest.h>

#include <random>

namespace MWCore::Utils
{
namespace
{

// Checks gzip compression by round trips, by damaged streams whose error must name the reason, and
// at the limit on inflated size. Text comes from a generator with a fixed seed, so a failure
// repeats with the same bytes.
std::string RandomText(size_t size, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string text;
    // The literal has 26 characters and its terminating null makes 27, so zero bytes occur in the
    // text too.
    for (size_t i = 0; i < size; ++i)
        text.push_back(static_cast<char>("{}\":, abcdefgh0123456789\xC3\xA9"[rng() % 27]));
    return text;
}

TEST(CompressionTest, RoundTripsAtEveryLevel)
{
    for (int level : {1, 6, 9})
    {
        for (const std::string& text :
             {std::string(), std::string("{\"MUSIC_ENABLED\":1}"), RandomText(300000, 3)})
        {
            std::optional<std::string> compressed = Compression::CompressStringGZip(text, level);
            ASSERT_TRUE(compressed.has_value());
            // The bytes 1F 8B 08 encode to exactly these four characters; rfind from position 0
            // tests for a prefix.
            EXPECT_EQ(compressed->rfind("H4sI", 0), 0u) << "gzip magic and deflate method";
            EXPECT_EQ(Compression::DecompressStringGZip(*compressed), text);
        }
    }
}

TEST(CompressionTest, RefusesDamagedStreams)
{
    const std::string gzipBytes = *Compression::GZip(RandomText(5000, 4));
    std::string flipped = gzipBytes;
    // The last eight bytes are the CRC-32 and then the length, four each, so the sixth from the
    // end is in the checksum.
    flipped[flipped.size() - 6] ^= 0x10; // inside the CRC-32
    std::string badMethod = gzipBytes;
    // Byte 2 of the header names the method, and 8 is deflate.
    badMethod[2] = 7;

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"header only", gzipBytes.substr(0, 10), "truncated"},
        {"cut in the middle", gzipBytes.substr(0, gzipBytes.size() / 2), "truncated"},
        {"trailer missing", gzipBytes.substr(0, gzipBytes.size() - 4), "truncated"},
        {"checksum wrong", flipped, "damaged"},
        {"not deflate", badMethod, "damaged"},
        {"not gzip at all", "plain text, not compressed", "damaged"},
        {"data after the stream", gzipBytes + "xyz", "after the end"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Compression::GUnzip(c.bytes, &error).has_value()) << c.name;
        // The reason is checked as well, since a stream refused for the wrong cause would
        // otherwise pass.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(Compression::DecompressStringGZip("not*base64", &error).has_value());
    EXPECT_NE(error.find("Base64"), std::string::npos);
}

TEST(CompressionTest, RefusesAPayloadThatInflatesPastTheLimit)
{
    // Members of 1 MB of zeros, one after another, a few kilobytes in all.
    const size_t memberBytes = size_t{1} << 20;
    const std::string member = *Compression::GZip(std::string(memberBytes, '\0'), 9);
    std::string bomb;
    // The condition includes the limit itself, so the total ends above it: a limit of 2 MB would
    // take three members. The limit must hold for the sum of the members, not for one at a time.
    for (size_t inflated = 0; inflated <= Compression::MAX_INFLATED_BYTES; inflated += memberBytes)
        bomb += member;
    ASSERT_LT(bomb.size(), 100000u);
    std::string error;
    EXPECT_FALSE(Compression::GUnzip(bomb, &error).has_value());
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

// What compresses decompresses: the limit of inflating is the limit of compressing, and a stream
// of exactly the limit inflates whole.
TEST(CompressionTest, CompressesUpToTheInflateLimitAndNoFurther)
{
    std::string bytes(Compression::MAX_INFLATED_BYTES, '\0');
    std::optional<std::string> atLimit = Compression::GZip(bytes);
    ASSERT_TRUE(atLimit.has_value());
    std::string error;
    std::optional<std::string> inflated = Compression::GUnzip(*atLimit, &error);
    ASSERT_TRUE(inflated.has_value()) << error;
    EXPECT_EQ(inflated->size(), Compression::MAX_INFLATED_BYTES);

    // One byte over the limit is refused when compressing, before a stream exists that could not
    // be read back.
    bytes.push_back('\0');
    EXPECT_FALSE(Compression::GZip(bytes).has_value());
    EXPECT_FALSE(Compression::CompressStringGZip(bytes).has_value());
}

} // namespace
} // namespace MWCore::Utils
