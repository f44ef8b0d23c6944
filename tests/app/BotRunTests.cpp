// `squad --headless --bot --stages N`, end to end, as a separate process: the bot plays stages
// across levels with no error logged, a second run on the same data folder goes on from the next
// stage with the coins kept, and a run killed in the middle of a stage loses no completed stage
// and no banked coin.

#include "app/GameApp.h"
#include "app/StageReport.h"
#include "game/Flow/GameManager.h"
#include "game/Squad/Player.h"
#include "game/Tank/Tank.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "tests/app/SquadChild.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Squad::StageLine;
using Squad::Testing::ReadBytes;
using Squad::Testing::SquadChild;
using namespace std::chrono_literals;

// Limits each wait on a child process, so that a bot that gets stuck fails the test instead of
// hanging it.
constexpr auto BOT_RUN_TIMEOUT = 600s;

// Whether `later` is the stage right after `earlier`: the next stage of the level, or the first
// of the next level.
bool ComesRightAfter(const StageLine& earlier, const StageLine& later)
{
    return (later.level == earlier.level && later.stage == earlier.stage + 1) ||
           (later.level == earlier.level + 1 && later.stage == 0);
}

// Weaker than ComesRightAfter: stages may be skipped. From level 2 stage 1, both level 2 stage 3
// and level 3 stage 0 count as later.
bool IsLaterStage(const StageLine& earlier, const StageLine& later)
{
    return later.level > earlier.level || (later.level == earlier.level && later.stage > earlier.stage);
}

// Plays one stage inside the test process, where a frame hook can watch the game objects; the
// tests below only see what a child process prints. The flags latch, because the tank and the
// hostages may be gone by the time Run returns.
TEST(BotPlayTest, TheBotFreesTheHostagesFillsAndDrivesTheTankAndTakesTheReward)
{
    Engine::Testing::ScratchDir data;
    Squad::AppOptions options;
    options.headless = true;
    options.bot = true;
    options.stages = 1;
    options.seed = 3;
    options.noAnalytics = true;
    options.dataDir = data.Path().string();
    Squad::GameApp app(options);
    std::vector<Engine::Ref<Player>> hostages;
    Engine::Ref<Tank> tank;
    bool filled = false;
    bool driven = false;
    size_t rescued = 0;
    app.SetFrameHook(
        [&](int64_t)
        {
            // Until a stage is being played there may be no manager, and nothing worth scanning.
            GameManager* manager = GameManager::IfExists();
            if (!manager || !manager->IsPlaying())
                return;
            // The scan stops once a tank is found. Hostages have to be collected this early
            // because they are recognised by their HOSTAGE state, which being freed may change;
            // afterwards they are followed by reference.
            if (!tank)
                for (const auto& object : Engine::World::Get().Objects())
                {
                    // Templates and inactive objects are not part of the stage being played, and
                    // counting a hostage among them would make the final comparison unreachable.
                    if (object->IsTemplate() || !object->ActiveInHierarchy())
                        continue;
                    if (Player* player = object->GetComponent<Player>();
                        player && player->CurrentState() == Player::PlayerState::HOSTAGE)
                        hostages.emplace_back(player);
                    if (Tank* found = object->GetComponent<Tank>())
                        tank = Engine::Ref<Tank>(found);
                }
            if (Tank* t = tank.Get())
            {
                filled = filled || t->IsFilled();
                driven = driven || t->IsDriven();
            }
            // A destroyed hostage reads as null and counts as not freed, so the count can drop
            // again when objects go away. Keeping the highest count of any frame preserves the
            // result.
            size_t freed = 0;
            for (const Engine::Ref<Player>& hostage : hostages)
                freed += hostage && hostage->IsRescued() ? 1 : 0;
            rescued = std::max(rescued, freed);
        });
    EXPECT_EQ(app.Run(), 0) << "no error logged";
    Engine::AssetDatabase::SetDefaultRoot();
    // Without this check, a stage with no hostages would pass the next comparison as 0 == 0.
    ASSERT_FALSE(hostages.empty()) << "the stage has hostages";
    EXPECT_EQ(rescued, hostages.size()) << "every hostage was freed";
    EXPECT_TRUE(filled) << "the squad went into the tank";
    EXPECT_TRUE(driven) << "and the bot drove it";
}

// Gives each test its own data folder, shared by all the child runs within that test. That sharing
// is what lets a later run pick up the saved progress of an earlier one.
class BotRunTest : public ::testing::Test
{
protected:
    std::vector<std::string> Args(int stages, const std::string& seed) const
    {
        return {
            "--headless", "--bot",      "--no-analytics",      "--stages", std::to_string(stages), "--seed",
            seed,         "--data-dir", m_data.Path().string()};
    }

    std::string Stderr() const { return ReadBytes(m_data.Path() / "stderr.txt"); }

    Engine::Testing::ScratchDir m_data;
};

// The second run gets another seed, so its starting stage and its coins can only match the first
// run's end through the data folder.
TEST_F(BotRunTest, TwelveStagesAcrossFiveLevelsAndASecondRunGoesOnWithTheCoinsKept)
{
    SquadChild first(Args(12, "5"), m_data.Path() / "stderr.txt");
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.Finish(BOT_RUN_TIMEOUT), 0) << first.Output() << Stderr();
    const std::vector<StageLine> stages = first.Stages();
    ASSERT_EQ(stages.size(), 12u) << first.Output();
    std::set<int32_t> levels;
    // The folder starts out empty, so the bank must equal the sum of the rewards so far: rewards
    // of 50 and 70 have to be reported with banks of 50 and 120.
    int64_t bank = 0;
    for (size_t i = 0; i < stages.size(); ++i)
    {
        SCOPED_TRACE(stages[i].Format());
        levels.insert(stages[i].level);
        // The number counts the stages of this run from 1, whereas the stage within a level counts
        // from 0.
        EXPECT_EQ(stages[i].number, static_cast<int32_t>(i) + 1);
        if (i > 0)
        {
            EXPECT_TRUE(ComesRightAfter(stages[i - 1], stages[i]));
        }
        EXPECT_GT(stages[i].coins, 0) << "the reward was collected";
        EXPECT_GT(stages[i].seconds, 4.0);
        bank += stages[i].coins;
        EXPECT_EQ(stages[i].bank, bank);
    }
    // A set holds each level once, so this counts different levels, and the closing summary line
    // must agree with it.
    EXPECT_GE(levels.size(), 5u);
    EXPECT_NE(first.Output().find("squad: 12 stages over " + std::to_string(levels.size()) + " levels"),
              std::string::npos)
        << first.Output();
    // Summed over the whole run, since a single stage may well have no kills or no hostages.
    int64_t kills = 0;
    int64_t rescued = 0;
    for (const StageLine& stage : stages)
    {
        kills += stage.kills;
        rescued += stage.rescued;
    }
    EXPECT_GT(kills, 0) << "the squad shoots";
    EXPECT_GT(rescued, 0) << "the bot frees hostages";

    SquadChild second(Args(2, "6"), m_data.Path() / "stderr.txt");
    ASSERT_TRUE(second.Started());
    ASSERT_EQ(second.Finish(BOT_RUN_TIMEOUT), 0) << second.Output() << Stderr();
    const std::vector<StageLine> more = second.Stages();
    ASSERT_EQ(more.size(), 2u) << second.Output();
    EXPECT_TRUE(ComesRightAfter(stages.back(), more.front()))
        << stages.back().Format() << " then " << more.front().Format();
    // Taking the stage's own reward off its bank gives the bank before it: a line with bank 980
    // and coins 80 means the run started with 900.
    EXPECT_EQ(more.front().bank - more.front().coins, stages.back().bank) << "the coins were kept";
}

// Waits for two reported stages, kills the process during the third, and then plays one more stage
// on the same folder to see what had been saved.
TEST_F(BotRunTest, AKillInTheMiddleOfAStageLosesNoCompletedStageOrBankedCoin)
{
    // Declared outside the block because the comparison needs it after the first child is gone;
    // the block ends that child's lifetime before another one uses the folder.
    std::optional<StageLine> last;
    {
        // Fifty stages are far more than the two waited for, so the run does not end by itself
        // before the kill.
        SquadChild run(Args(50, "11"), m_data.Path() / "stderr.txt");
        ASSERT_TRUE(run.Started());
        // The first stage is timed to scale the sleep below to the speed of the machine: 9 seconds
        // for the first stage gives a sleep of 3.
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(run.NextStage(BOT_RUN_TIMEOUT)) << run.Output();
        const auto firstDone = std::chrono::steady_clock::now();
        last = run.NextStage(BOT_RUN_TIMEOUT);
        ASSERT_TRUE(last) << run.Output();
        // About a third into the next stage: it is being played, its reward not yet paid.
        std::this_thread::sleep_for((firstDone - started) / 3);
        // SIGKILL cannot be caught, so the process has no chance to save on its way out and only
        // what it had already written counts. The negative exit value confirms that it died from
        // this signal rather than finishing first.
        run.Kill();
        EXPECT_EQ(run.Wait(), -SIGKILL);
    }
    SquadChild again(Args(1, "12"), m_data.Path() / "stderr.txt");
    ASSERT_TRUE(again.Started());
    ASSERT_EQ(again.Finish(BOT_RUN_TIMEOUT), 0) << again.Output() << Stderr();
    const std::vector<StageLine> resumed = again.Stages();
    ASSERT_EQ(resumed.size(), 1u) << again.Output();
    const StageLine& next = resumed.front();
    // The bank the new run started from, before this stage's reward: bank 620 with coins 70 gives
    // 550.
    const int64_t bankBefore = next.bank - next.coins;
    // Not ComesRightAfter, because a stage finished just before the kill may never have been
    // reported, and the new run then starts one stage further on.
    EXPECT_TRUE(IsLaterStage(*last, next)) << last->Format() << " then " << next.Format();
    EXPECT_GE(bankBefore, last->bank) << "no banked coin lost";
    // The stage after the last one reported may have completed (and saved its progress, and even
    // its reward) just before the kill; otherwise the bank is just as the last line left it.
    if (next.level == last->level && next.stage == last->stage + 1)
        EXPECT_EQ(bankBefore, last->bank);
    else
        EXPECT_LE(bankBefore, last->bank + next.coins);
}

} // namespace
