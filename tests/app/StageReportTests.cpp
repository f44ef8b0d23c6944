// The per-stage lines of a run: their text reads back, a stage is written once its reward is
// collected (with what it paid and the bank after), the limit asks the run to quit, and a stage
// that never ends is reported as an error instead of hanging the run.

#include "app/StageReport.h"

#include "framework/gameplay/Economy/BaseBank.h"
#include "framework/gameplay/Events/GameplayEvents.h"
#include "platform/app/Application.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
using Squad::StageLine;
using Squad::StageReport;

TEST(StageLineTest, ALineReadsBackAsWritten)
{
    StageLine line;
    line.number = 3;
    line.level = 1;
    line.stage = 0;
    line.seconds = 41.25;
    line.kills = 52;
    line.rescued = 4;
    line.coins = 200;
    line.bank = 500;
    EXPECT_EQ(line.Format(),
              "squad: stage 3: level 1 stage 0, 41.25 s, 52 kills, 4 rescued, 200 coins, 500 in the bank");
    for (int32_t retries : {0, 1, 2})
    {
        line.retries = retries;
        const std::optional<StageLine> back = StageLine::Parse(line.Format() + "\n");
        ASSERT_TRUE(back) << line.Format();
        EXPECT_EQ(back->Format(), line.Format());
        EXPECT_EQ(back->retries, retries);
    }
    for (const char* bad :
         {"", "squad: 1 stages over 1 levels", "squad: stage 1: level x stage 0, 1 s",
          "squad: stage 3: level 1 stage 0, 41.25 s, 52 kills, 4 rescued, 200 coins, 500 in the "
          "bank, many retries"})
        EXPECT_FALSE(StageLine::Parse(bad)) << bad;
}

class StageReportTest : public Squad::Testing::TestWorld
{
protected:
    // The world reset puts the application's quit request back too.
    void SetUp() override
    {
        TestWorld::SetUp();
        m_out = std::tmpfile();
    }
    void TearDown() override
    {
        std::fclose(m_out);
        TestWorld::TearDown();
    }

    std::string Written() const
    {
        std::rewind(m_out);
        std::string text;
        char chunk[512];
        while (size_t got = std::fread(chunk, 1, sizeof chunk, m_out))
            text.append(chunk, got);
        return text;
    }

    // One stage from the start of play to the reward.
    void PlayStage(int frames, int64_t reward, int64_t bankAfter)
    {
        GameplayEvents::SendGameStartedEvent();
        for (int i = 0; i < frames; ++i)
            Frame(0.25);
        GameplayEvents::SendStageCompleteEvent();
        MWGameplay::BaseBank::MoneyValueChanged.Send(bankAfter, std::string(), reward);
        GameplayEvents::SendRestartGameEvent();
    }

    std::FILE* m_out = nullptr;
};

TEST_F(StageReportTest, AStageIsWrittenWhenItsRewardIsCollectedAndTheLimitEndsTheRun)
{
    StageReport report(2, m_out, std::nullopt);
    // Coins counted before the stage is complete (a purchase, say) are no reward.
    MWGameplay::BaseBank::MoneyValueChanged.Send(70, std::string(), -30);
    PlayStage(8, 100, 170);
    ASSERT_EQ(report.Lines().size(), 1u);
    EXPECT_EQ(report.Lines()[0].coins, 100);
    EXPECT_EQ(report.Lines()[0].bank, 170);
    EXPECT_NEAR(report.Lines()[0].seconds, 2.0, 1e-6) << "eight frames of a quarter second";
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // A game over in between: the same stage is played again and counts one retry.
    GameplayEvents::SendGameStartedEvent();
    GameplayEvents::SendGameOverEvent();
    PlayStage(2, 200, 370);
    ASSERT_EQ(report.Lines().size(), 2u);
    EXPECT_EQ(report.Lines()[1].number, 2);
    EXPECT_EQ(report.Lines()[1].retries, 1);
    EXPECT_TRUE(Engine::Application::IsQuitRequested()) << "two stages were asked for";

    report.PrintSummary();
    const std::string text = Written();
    EXPECT_NE(
        text.find(
            "squad: stage 1: level 0 stage 0, 2.00 s, 0 kills, 0 rescued, 100 coins, 170 in the bank\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(", 1 retry\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find("squad: 2 stages over 1 levels (0 to 0), 2.50 s, 0 kills, 0 rescued, 300 coins, 370 in the "
                  "bank\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(StageReportTest, AStageThatNeverEndsIsAnErrorThatStopsTheRun)
{
    StageReport report(std::nullopt, m_out, 5);
    GameplayEvents::SendGameStartedEvent();
    for (int i = 0; i < 5; ++i)
        report.Observe();
    EXPECT_FALSE(report.IsStuck());
    report.Observe();
    EXPECT_TRUE(report.IsStuck());
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 1u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR,
                               "has not ended 5 frames after the previous one (still in play)"));
    report.Observe();
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 1u) << "said once";

    StageReport patient(std::nullopt, m_out, std::nullopt);
    for (int i = 0; i < 100; ++i)
        patient.Observe();
    EXPECT_FALSE(patient.IsStuck()) << "a person playing in the window takes their time";
}

} // namespace
