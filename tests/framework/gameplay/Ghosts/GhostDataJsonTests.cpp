/*
 * Checks the JSON form of a ghost recording in both directions. One sample recording is encoded
 * and compared with exact text, then decoded again and compared field by field. The remaining
 * tests cover the limits: the decoder fills in defaults for missing members and refuses malformed
 * or oversized text with a reason, and the encoder refuses recordings that break the same kind of
 * rules. Both return an empty optional on refusal and can write the reason to a string.
 */
#include "framework/gameplay/Ghosts/GhostDataJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using MWGameplay::GhostDataJson;
using MWGameplay::GhostManager;

namespace
{
// A valid recording that the tests encode as it is or spoil in one place. The first frame has no
// metadata; the second has an entry from each of four constructors: vector, integer, float and all
// three.
GhostManager::GhostData TwoFrameRecording()
{
    GhostManager::GhostData data;
    data.m_fileName = "Track_l3_g0";
    data.m_recordingTime = 12.5f;
    data.m_frameRate = 30.0f;
    // The quaternion constructor takes w first, so this is the identity, which the text shows as
    // x, y and z 0 and w 1.
    data.m_frames.emplace_back(Engine::Vector3(0.1f, 2.0f, -3.25f),
                               Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), 0);
    // The tiny z checks that small values survive the text. The event bits 0, 3 and 31 make the
    // signed value negative.
    GhostManager::Frame second(Engine::Vector3(1.0f, 0.0f, 1e-7f),
                               Engine::Quaternion(0.5f, 0.5f, -0.5f, 0.5f),
                               static_cast<int32_t>(0x80000009u));
    second.AddMetadata(GhostManager::Metadata(7, Engine::Vector3(1.5f, -2.0f, 0.3f)));
    second.AddMetadata(GhostManager::Metadata(8, 42));
    second.AddMetadata(GhostManager::Metadata(9, 0.1f));
    second.AddMetadata(GhostManager::Metadata(10, -3, 2.5f, Engine::Vector3(4.0f, 5.0f, 6.0f)));
    data.m_frames.push_back(second);
    return data;
}

TEST(GhostDataJsonTest, WritesTheMembersInOrderWithEventBit31AsANegativeInteger)
{
    const std::optional<std::string> text = GhostDataJson::Encode(TwoFrameRecording());
    ASSERT_TRUE(text);
    // rfind with start position 0 matches only at the very beginning, so this tests the prefix and
    // the order of the members.
    EXPECT_EQ(text->rfind("{\"m_fileName\":\"Track_l3_g0\", \"m_recordingTime\":12.5, \"m_frameRate\":30, "
                          "\"m_frames\":[",
                          0),
              0u)
        << *text;
    // 0.1f has no exact binary form, so it is written with 15 significant digits, as
    // 0.100000001490116.
    EXPECT_NE(
        text->find("{\"position\":{\"x\":0.100000001490116, \"y\":2, \"z\":-3.25}, \"rotation\":{\"x\":0, "
                   "\"y\":0, \"z\":0, \"w\":1}, \"events\":0, \"metadata\":[]}"),
        std::string::npos)
        << *text;
    // -2147483648 for bit 31, plus 8 and 1, gives -2147483639.
    EXPECT_NE(text->find("\"events\":-2147483639"), std::string::npos) << "bits 0, 3 and 31";
    // A metadata entry writes all three value members, with zeros for those its constructor did
    // not set.
    EXPECT_NE(text->find("{\"key\":8, \"vector3Value\":{\"x\":0, \"y\":0, \"z\":0}, \"integerValue\":42, "
                         "\"floatValue\":0}"),
              std::string::npos);
}

TEST(GhostDataJsonTest, ReadsBackEveryFieldOfEveryFrame)
{
    const GhostManager::GhostData written = TwoFrameRecording();
    const std::optional<GhostManager::GhostData> read =
        GhostDataJson::Decode(*GhostDataJson::Encode(written));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_fileName, written.m_fileName);
    EXPECT_EQ(read->m_recordingTime, written.m_recordingTime);
    EXPECT_EQ(read->m_frameRate, written.m_frameRate);
    ASSERT_EQ(read->m_frames.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(read->m_frames[i], written.m_frames[i]) << "frame " << i;
    EXPECT_FALSE(read->m_frames[0].metadata) << "an empty list reads back as none";
    // The cast back to unsigned shows that bit 31 survived the trip through a negative number.
    EXPECT_EQ(static_cast<uint32_t>(read->m_frames[1].events), 0x80000009u);
}

TEST(GhostDataJsonTest, MissingAndUnknownMembersKeepTheDefaults)
{
    // The unknown members hold nested values, so the reader has to step over whole arrays and
    // objects and still find what follows.
    const auto read = GhostDataJson::Decode(R"({"m_frameRate":10, "extra":[1, {"a":2}],
        "m_frames":[{"position":{"y":4}}, {"rotation":{"w":1}, "events":5, "more":true}]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->m_fileName, "");
    EXPECT_EQ(read->m_recordingTime, 0.0f);
    ASSERT_EQ(read->m_frames.size(), 2u);
    EXPECT_EQ(read->m_frames[0].position, Engine::Vector3(0.0f, 4.0f, 0.0f));
    // A missing rotation reads as all zeros and not as the identity, so callers cannot assume a
    // unit quaternion.
    EXPECT_EQ(read->m_frames[0].rotation, Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f))
        << "w, x, y, z all zero";
    EXPECT_EQ(read->m_frames[1].events, 5);
    EXPECT_FALSE(read->m_frames[1].metadata);
}

TEST(GhostDataJsonTest, RefusesHostileText)
{
    // The loop runs up to and including the limit, so the text holds MAX_FRAMES + 1 empty frames,
    // one too many.
    const std::string huge = []
    {
        std::string text = R"({"m_frameRate":30, "m_frames":[)";
        for (size_t i = 0; i <= GhostDataJson::MAX_FRAMES; ++i)
            text += i ? ",{}" : "{}";
        return text + "]}";
    }();
    // The same for one frame's metadata: a single entry over the limit, in a recording that is
    // otherwise valid.
    const std::string manyMetadata = []
    {
        std::string text = R"({"m_frameRate":30, "m_frames":[{"metadata":[)";
        for (size_t i = 0; i <= GhostDataJson::MAX_METADATA_PER_FRAME; ++i)
            text += i ? ",{}" : "{}";
        return text + "]}]}";
    }();
    // Each text is meant to fail for one cause, so the other required members are present where
    // the case allows it. 4294967296 is 2^32, the first value that needs a 33rd bit, and 1.0e39 is
    // above the largest float, about 3.4e38.
    const struct
    {
        const char* what;
        std::string text;
        // A part of the expected message, so the wording around it can change without breaking the
        // test.
        const char* reason;
    } cases[] = {
        {"empty", "", "not valid JSON"},
        {"truncated", R"({"m_frameRate":30, "m_frames":[{"position":{"x":1)", "not valid JSON"},
        {"an array", "[1, 2]", "not a JSON object"},
        {"name of the wrong type", R"({"m_fileName":5, "m_frameRate":30, "m_frames":[{}]})", "m_fileName"},
        {"frames of the wrong type", R"({"m_frameRate":30, "m_frames":{"a":1}})", "m_frames"},
        {"a frame of the wrong type", R"({"m_frameRate":30, "m_frames":[3]})", "frame"},
        {"position of the wrong type", R"({"m_frameRate":30, "m_frames":[{"position":[1,2,3]}]})",
         "position"},
        {"a coordinate as text", R"({"m_frameRate":30, "m_frames":[{"position":{"x":"1"}}]})", "\"x\""},
        {"events as a float", R"({"m_frameRate":30, "m_frames":[{"events":1.5}]})", "events"},
        {"events past 32 bits", R"({"m_frameRate":30, "m_frames":[{"events":4294967296}]})", "32 bits"},
        {"a float past its range", R"({"m_frameRate":30, "m_frames":[{"position":{"x":1.0e39}}]})", "JSON"},
        {"metadata of the wrong type", R"({"m_frameRate":30, "m_frames":[{"metadata":{}}]})", "metadata"},
        {"no frames", R"({"m_frameRate":30, "m_frames":[]})", "no frames"},
        {"no frame rate", R"({"m_frames":[{}]})", "frame rate"},
        {"a negative frame rate", R"({"m_frameRate":-30.0, "m_frames":[{}]})", "frame rate"},
        {"a negative time", R"({"m_recordingTime":-1.5, "m_frameRate":30, "m_frames":[{}]})",
         "recording time"},
        {"too many frames", huge, "frames"},
        {"too many metadata", manyMetadata, "metadata"},
    };
    for (const auto& c : cases)
    {
        std::string reason;
        EXPECT_FALSE(GhostDataJson::Decode(c.text, &reason)) << c.what;
        // Refusal alone is not enough: a text turned down for some other cause fails here, and the
        // message shows which.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}

TEST(GhostDataJsonTest, WritesNothingTheReaderWouldRefuse)
{
    // Each case spoils one thing in a good recording. The lambdas capture nothing, which lets them
    // convert to plain function pointers. Infinity and NaN are included because JSON has no number
    // for either.
    const struct
    {
        const char* what;
        void (*spoil)(GhostManager::GhostData&);
    } cases[] = {
        {"no frames", [](GhostManager::GhostData& d) { d.m_frames.clear(); }},
        {"a zero frame rate", [](GhostManager::GhostData& d) { d.m_frameRate = 0.0f; }},
        {"a negative time", [](GhostManager::GhostData& d) { d.m_recordingTime = -0.5f; }},
        {"an infinite position", [](GhostManager::GhostData& d)
         { d.m_frames[0].position.x = std::numeric_limits<float>::infinity(); }},
        {"a NaN metadata value", [](GhostManager::GhostData& d)
         { d.m_frames[0].AddMetadata(GhostManager::Metadata(1, std::numeric_limits<float>::quiet_NaN())); }},
    };
    for (const auto& c : cases)
    {
        // A new recording for each case, so that one spoiled value does not carry over and hide
        // what the next case tests.
        GhostManager::GhostData data = TwoFrameRecording();
        c.spoil(data);
        std::string reason;
        EXPECT_FALSE(GhostDataJson::Encode(data, &reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
}
} // namespace
