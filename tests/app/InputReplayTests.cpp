// `--record-input` and `--input`, end to end: a bot run recorded to a file plays back, with no
// bot, on a fresh data folder to the same stage lines and summary; the file names its seed.

#include "app/StageReport.h"
#include "tests/app/SquadChild.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
using Squad::Testing::ReadBytes;
using Squad::Testing::SquadChild;
using namespace std::chrono_literals;

// The stage lines and the summary: what a run made of its stages.
std::string ReplayedStageLines(const std::string& output)
{
    std::string lines;
    size_t start = 0;
    while (start < output.size())
    {
        const size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        if (Squad::StageLine::Parse(line) || line.find(" stages over ") != std::string::npos)
            lines += line + "\n";
        start = end + 1;
    }
    return lines;
}

TEST(InputReplayTest, ARecordedBotRunReplaysToTheSameStageSummary)
{
    Engine::Testing::ScratchDir recorded;
    Engine::Testing::ScratchDir replayed;
    const std::string file = (recorded.Path() / "run.input").string();
    SquadChild bot({"--headless", "--bot", "--no-analytics", "--stages", "2", "--record-input", file,
                    "--data-dir", recorded.Path().string()},
                   recorded.Path() / "stderr.txt");
    ASSERT_TRUE(bot.Started());
    ASSERT_EQ(bot.Finish(600s), 0) << bot.Output() << ReadBytes(recorded.Path() / "stderr.txt");
    const std::string expected = ReplayedStageLines(bot.Output());
    ASSERT_EQ(bot.Stages().size(), 2u) << bot.Output();

    const std::string text = ReadBytes(file);
    EXPECT_EQ(text.rfind("# squad input recording\n# seed ", 0), 0u) << "a seed was chosen and written";
    EXPECT_NE(text.find(" down 1 "), std::string::npos) << "the bot's finger";
    EXPECT_NE(text.find("\n# end "), std::string::npos);

    // No --stages and no --seed: the file's last frame and seed.
    SquadChild replay(
        {"--headless", "--no-analytics", "--input", file, "--data-dir", replayed.Path().string()},
        replayed.Path() / "stderr.txt");
    ASSERT_TRUE(replay.Started());
    ASSERT_EQ(replay.Finish(600s), 0) << replay.Output() << ReadBytes(replayed.Path() / "stderr.txt");
    EXPECT_EQ(ReplayedStageLines(replay.Output()), expected);
}

TEST(InputReplayTest, AnInputFileThatCannotBeReadStopsTheRunBeforeItStarts)
{
    Engine::Testing::ScratchDir data;
    const auto file = data.Path() / "bad.input";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("# seed 3\n12 jump 1\n", out);
        std::fclose(out);
    }
    SquadChild replay({"--headless", "--input", file.string(), "--data-dir", data.Path().string()},
                      data.Path() / "stderr.txt");
    ASSERT_TRUE(replay.Started());
    EXPECT_EQ(replay.Finish(60s), 1);
    const std::string errors = ReadBytes(data.Path() / "stderr.txt");
    EXPECT_NE(errors.find("bad.input:2: unknown event 'jump'"), std::string::npos) << errors;
}

} // namespace
