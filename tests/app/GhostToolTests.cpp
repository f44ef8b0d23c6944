/*
 * Drives the command that lists recorded ghost runs as JSON, calling its entry function directly
 * with string streams in place of the console. Tests write recordings into a scratch data folder,
 * run the tool on it and check status, output and error text. The last test covers the step before
 * that: how the program's own option parser hands the arguments on.
 */
#include "app/GhostTool.h"

#include "app/AppOptions.h"

#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/Json/JsonValue.h"
#include "framework/gameplay/Ghosts/GhostDataJson.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using MWCore::Utils::JsonValue;

namespace
{
class GhostToolTest : public ::testing::Test
{
protected:
    struct Result
    {
        int status;
        std::string out;
        std::string err;
    };

    // Takes the arguments by value because the tool wants writable char pointers. They point into
    // the strings of this vector, which must not change until the call returns. No program name is
    // put in front: the first argument is already an option.
    Result Run(std::vector<std::string> args) const
    {
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        std::ostringstream out;
        std::ostringstream err;
        const int status = Squad::RunGhostsTool(static_cast<int>(argv.size()), argv.data(), out, err);
        return {status, out.str(), err.str()};
    }

    // The same place below the data folder where the game itself stores its recordings.
    std::filesystem::path Folder() const { return m_data.Path() / "Resources" / "GhostData"; }

    void Write(const std::string& file, const std::string& text) const
    {
        std::filesystem::create_directories(Folder());
        std::ofstream(Folder() / file, std::ios::binary) << text;
    }

    // Goes through the game's own encoder, so the tool reads the real format. The frames are left
    // at their defaults, since only their number is checked.
    static std::string Recording(float seconds, size_t frames)
    {
        MWGameplay::GhostManager::GhostData data;
        data.m_recordingTime = seconds;
        data.m_frameRate = 30.0f;
        data.m_frames.resize(frames);
        return *MWGameplay::GhostDataJson::Encode(data);
    }

    Engine::Testing::ScratchDir m_data;
};

TEST_F(GhostToolTest, ListsEveryRecordingByStageAndNumber)
{
    // Written out of order, so the sorted result below has to come from the tool. The g2 file has
    // a proper name but its JSON is cut short.
    Write("Track_lStage-2_g0.bytes", Recording(12.5f, 4));
    Write("Track_lStage-1_g1.bytes", Recording(8.0f, 3));
    Write("Track_lStage-1_g0.bytes", Recording(9.5f, 2));
    Write("Track_lStage-1_g2.bytes", "{\"m_frames\":");
    // These hold valid recordings, so only their names can keep them out: a further suffix, no
    // track name, a leading zero, an empty stage, a ghost that is not a number. Nine files thus
    // give four entries.
    for (const char* other : {"Track_lStage-1_g3.bytes.tmp", "notes.txt", "Track_lStage-1_g01.bytes",
                              "Track_l_g4.bytes", "Track_lStage-1_gx.bytes"})
        Write(other, Recording(1.0f, 1));

    const Result result = Run({"--data-dir", m_data.Path().string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::optional<JsonValue> listed = MWCore::Utils::JsonSerializer::JsonDecode(result.out);
    ASSERT_TRUE(listed && listed->AsArray()) << result.out;
    const MWCore::Utils::JsonArray& entries = *listed->AsArray();
    ASSERT_EQ(entries.size(), 4u) << result.out;
    const struct
    {
        const char* stage;
        int ghost;
        float time;
        // A value of -1 marks the damaged file, for which only the error is checked.
        int samples;
    } expected[] = {
        {"Stage-1", 0, 9.5f, 2}, {"Stage-1", 1, 8.0f, 3}, {"Stage-1", 2, 0.0f, -1}, {"Stage-2", 0, 12.5f, 4}};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const MWCore::Utils::JsonObject& entry = *entries[i].AsObject();
        EXPECT_EQ(*entry.Find("stage")->AsString(), expected[i].stage) << i;
        EXPECT_EQ(*entry.Find("ghost")->IntegerValue(), expected[i].ghost) << i;
        if (expected[i].samples < 0)
        {
            EXPECT_NE(entry.Find("error"), nullptr) << "a damaged file is listed with its error";
            continue;
        }
        // Exact comparison works because 9.5, 8 and 12.5 have exact binary forms.
        EXPECT_EQ(*entry.Find("time")->NumberValue(), expected[i].time) << i;
        EXPECT_EQ(*entry.Find("samples")->IntegerValue(), expected[i].samples) << i;
        EXPECT_EQ(*entry.Find("frameRate")->NumberValue(), 30.0) << i;
    }
    EXPECT_NE(result.out.find("\"file\":\"Track_lStage-1_g0.bytes\""), std::string::npos);
}

TEST_F(GhostToolTest, ReadsOnlyAndListsNothingWithoutRecordings)
{
    const std::filesystem::path missing = m_data.Path() / "never-played";
    const Result empty = Run({"--data-dir=" + missing.string()});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "[]\n");
    EXPECT_FALSE(std::filesystem::exists(missing)) << "nothing is created";

    Write("Track_l1_g0.bytes", Recording(1.0f, 1));
    // Without write permission a tool that tried to create something here would normally fail;
    // execute permission is still needed to open files inside. Full rights return right after the
    // run, so that the scratch folder can be cleaned up.
    std::filesystem::permissions(Folder(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const Result readOnly = Run({"--data-dir", m_data.Path().string()});
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    EXPECT_EQ(readOnly.status, 0);
    EXPECT_NE(readOnly.out.find("\"samples\":1"), std::string::npos) << readOnly.out;
    // Still one entry: the recording itself, with nothing added beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

TEST_F(GhostToolTest, RefusesUnknownArguments)
{
    // An unknown option and an option lacking its value both end with status 2 and the usage on
    // the error stream; asked-for help goes to normal output with status 0.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--raw"}, std::vector<std::string>{"--data-dir"}})
    {
        const Result result = Run(args);
        EXPECT_EQ(result.status, 2) << args.front();
        EXPECT_NE(result.err.find("Usage: squad ghosts"), std::string::npos);
    }
    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: squad ghosts"), std::string::npos);
}

TEST_F(GhostToolTest, IsTheGhostsSubCommandOfTheProgram)
{
    const Squad::ParsedOptions parsed = Squad::ParseOptions({"ghosts", "--data-dir", "D"});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.options.tool, "ghosts");
    // What follows the sub-command is passed on unread, for the tool to judge.
    EXPECT_EQ(parsed.options.toolArgs, (std::vector<std::string>{"--data-dir", "D"}));
    EXPECT_NE(std::string(Squad::UsageText()).find("squad ghosts [--data-dir DIR]"), std::string::npos);
}
} // namespace
