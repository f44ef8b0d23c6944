#include "FlowTestWorld.h"

#include "game/Flow/LevelCompleteScreen.h"

#include "framework/core/SaveData/SaveDataManager.h"
#include "framework/gameplay/Economy/CoinWidget.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "game/Flow/GameScreenManager.h"
#include "game/SaveData/GameSaveData.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
TEST(LevelCompleteScreenTest, TheRewardIsBaseTimesLevelPlusOneWithoutOverflow)
{
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max();
    struct Case
    {
        int64_t base;
        int32_t level;
        int64_t reward;
    };
    const Case cases[] = {
        {100, 0, 100},
        {100, 1, 200},
        {100, MAX_LEVEL, 100 * (int64_t{MAX_LEVEL} + 1)}, // level + 1 does not wrap in 32 bits
        {MAX / 2, 5, MAX},                                // the product stops at the top
        {-50, 3, 0},                                      // a negative base pays nothing
        {100, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelCompleteScreen::RewardFor(c.base, c.level), c.reward)
            << "base " << c.base << ", level " << c.level;
}

// The authored screen over a main scene without stages: the bank and the flow, nothing to load.
class LevelCompleteRewardTest : public Squad::Testing::FlowTestWorld
{
protected:
    void SetUp() override
    {
        FlowTestWorld::SetUp();
        MakeMainSceneWithoutStages();
        m_log.Clear(); // the bare scene's own warnings (no audio, no root canvas)
        GameScreenManager::PushScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
        Frame(); // the screen's first update offers the reward
        m_screen = Top<LevelCompleteScreen>();
        ASSERT_NE(m_screen, nullptr);
        m_buttons = m_screen->GetGameObject()->GetComponentInChildren<VideoEarningsButtons>();
        ASSERT_NE(m_buttons, nullptr);
    }

    LevelCompleteScreen* m_screen = nullptr;
    VideoEarningsButtons* m_buttons = nullptr;
};

TEST_F(LevelCompleteRewardTest, TheRewardCountsUpFromZeroToTheAmountOffered)
{
    ASSERT_EQ(m_screen->RewardAmount(), 100);
    MWGameplay::CoinWidget* counter = m_screen->RewardCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->TextComponent(), m_screen->RewardText()) << "the counter drives the reward label";
    EXPECT_LT(counter->FollowValue(), 100);
    std::vector<int64_t> shown = {counter->FollowValue()};
    for (int i = 0; i < 100 && counter->FollowValue() != 100; ++i)
    {
        Frame(0.03);
        if (shown.back() != counter->FollowValue())
            shown.push_back(counter->FollowValue());
    }
    EXPECT_EQ(shown.size(), 13u) << "a third of the gap per step";
    EXPECT_EQ(m_screen->RewardText()->GetText(), "+100");
    EXPECT_TRUE(m_buttons->CollectButton().IsActive()) << "the collect button is offered";
    for (const auto& entry : m_log.Entries())
        EXPECT_LT(entry.severity, Engine::LogSeverity::WARNING) << entry.text;
}

TEST_F(LevelCompleteRewardTest, TheRewardIsPaidAndSavedOnceHoweverOftenTheButtonIsTapped)
{
    Engine::Button* collect = m_buttons->CollectButton().m_button.Get();
    ASSERT_NE(collect, nullptr);
    for (int tap = 0; tap < 3; ++tap)
        collect->OnClickBindings().Invoke();
    m_buttons->OnTriplePressed(); // another type pays nothing more either
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(m_screen->IsRewardPaid());
    // Durable without any other save: a fresh store over the same preferences reads it.
    EXPECT_EQ(GameSaveData::CreateStore(m_prefs)->GetLong(MWGameplay::LocalBank::MONEY_KEY, {}, -1), 100);
}
} // namespace
