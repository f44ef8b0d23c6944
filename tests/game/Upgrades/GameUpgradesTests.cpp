// The game's upgrades in the real main scene: the start screen's three buttons, a squad bought
// larger at once and in the next stage, the stage reward raised by the coins upgrade, the
// soldier colours bought, worn and kept, and the offline-earnings pop-up on a start after an
// absence.

#include "tests/game/Flow/FlowTestWorld.h"

#include "framework/core/Atrium/CoreAccess.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "framework/gameplay/Upgrades/UpgradeButton.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "game/Flow/GameScreenManager.h"
#include "game/Squad/Player.h"
#include "game/Upgrades/ColoursScreen.h"
#include "game/Upgrades/GameUpgrades.h"
#include "game/Upgrades/SquadSizeEffect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

namespace
{
using MWGameplay::UpgradeButton;
using MWGameplay::UpgradeManager;

// The fixture works the real start screen by calling the handlers its buttons call, then reads the
// outcome from the managers, the screens and the soldiers themselves. Purchases are made with the
// coins set to exactly the price, so a balance of zero afterwards shows that the whole price was
// taken. Relaunch resets the world but passes the same preferences and buckets on, so what a test
// sees after it has come through saved data. The two plain tests need no scene and check only the
// arithmetic.
class GameUpgradesTest : public Squad::Testing::FlowTestWorld
{
protected:
    // Searches only below the start screen, which must be the screen on top: the result of Top is
    // used without a check. Gives null when no button carries the upgrade, and the tests assert on
    // that before pressing.
    UpgradeButton* ButtonOf(std::string_view upgrade) const
    {
        std::vector<UpgradeButton*> buttons;
        Top<StartScreen>()->GetGameObject()->GetComponentsInChildren(buttons);
        for (UpgradeButton* button : buttons)
            if (button->UpgradeType() == upgrade)
                return button;
        return nullptr;
    }
    static size_t SquadSize() { return Manager()->ActivePlayers().size(); }
    void SetCoins(int64_t coins) { MWGameplay::BaseBank::Instance()->OverrideMoney(coins); }
    // A second launch over the same preferences, as after quitting the game.
    void Relaunch()
    {
        // The reset comes first, and the clock and the environment are put back before the scene
        // starts, so that the start already runs on them. Callers look their screens and managers
        // up again afterwards instead of keeping pointers from before.
        World().Reset();
        World().SetClock(&m_clock);
        Engine::SceneManager::Install();
        MWCore::BootstrapEnvironment environment;
        environment.preferences = &m_prefs;
        environment.saveDataDelegate = &m_projectBuckets;
        environment.analyticsEnabled = false;
        MWCore::Bootstrap::SetEnvironment(std::move(environment));
        StartMainScene();
    }

    // Belongs to the fixture rather than to the world, so it outlives the reset in Relaunch, which
    // passes on its address.
    ProjectSaveDataInterface m_projectBuckets;
};

TEST(SquadSizeEffectValue, WholeSoldiersWithinTheBound)
{
    // The value is rounded to the nearest whole soldier, not cut off: 2.4 gives 2 but 2.6 gives 3.
    // Below zero and NaN give none, and 1000 stops at the bound.
    const std::pair<float, int32_t> cases[] = {
        {0, 0},
        {1, 1},
        {2.4f, 2},
        {2.6f, 3},
        {-3, 0},
        {1000, SquadSizeEffect::MAX_EXTRA_SOLDIERS},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& [value, soldiers] : cases)
        EXPECT_EQ(SquadSizeEffect::ExtraSoldiersFor(value), soldiers) << value;
}

TEST(StageRewardBonus, PercentAddedAndKeptInRange)
{
    // The fraction of a coin is dropped: 15 percent of 250 is 37.5, and the result is 287. A
    // negative or infinite percentage adds nothing, and a sum that would pass the largest int64_t
    // stops there instead of wrapping round.
    const std::tuple<int64_t, float, int64_t> cases[] = {
        {200, 0, 200},
        {200, 10, 220},
        {250, 15, 287},
        {200, -50, 200},
        {200, std::numeric_limits<float>::infinity(), 200},
        {0, 50, 0},
        {std::numeric_limits<int64_t>::max() - 1, 10, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& [reward, percent, expected] : cases)
        EXPECT_EQ(LevelCompleteScreen::WithBonus(reward, percent), expected)
            << reward << " + " << percent << "%";
}

TEST_F(GameUpgradesTest, TheStartScreenBuysALargerSquadAtOnceAndForTheNextStage)
{
    StartMainScene();
    Frames(2);
    UpgradeManager* upgrades = UpgradeManager::Instance();
    ASSERT_TRUE(upgrades->IsRegistered(GameUpgrades::SQUAD_SIZE));
    ASSERT_TRUE(upgrades->IsRegistered(GameUpgrades::STAGE_COINS));
    ASSERT_TRUE(upgrades->IsRegistered(GameUpgrades::OFFLINE_EARNINGS));
    UpgradeButton* squad = ButtonOf(GameUpgrades::SQUAD_SIZE);
    ASSERT_NE(squad, nullptr);
    ASSERT_NE(ButtonOf(GameUpgrades::STAGE_COINS), nullptr);
    ASSERT_NE(ButtonOf(GameUpgrades::OFFLINE_EARNINGS), nullptr);
    // Taken before the purchase and compared as a difference, so the test does not depend on how
    // many soldiers a squad starts with.
    const size_t before = SquadSize();

    SetCoins(squad->UpgradeCost());
    squad->OnPressed();
    EXPECT_EQ(Coins(), 0);
    Frames(3);
    EXPECT_EQ(SquadSize(), before + 1) << "the new soldier joins the waiting squad";

    // The order matters: the stage has to end before its reward can be pressed, and the next stage
    // has to be loaded before its spawned soldiers are counted.
    PlayStageToTheEnd();
    PressReward();
    RunUntilStageLoaded();
    Frames(3);
    // Nothing more was bought since the first stage, so this one extra soldier comes from the
    // level that was kept.
    EXPECT_EQ(GameUpgrades::Instance()->SquadSize().SpawnedForStage(), 1);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(GameUpgradesTest, TheCoinsUpgradeRaisesTheStageReward)
{
    StartMainScene();
    Frames(2);
    UpgradeButton* coins = ButtonOf(GameUpgrades::STAGE_COINS);
    ASSERT_NE(coins, nullptr);
    SetCoins(coins->UpgradeCost());
    coins->OnPressed();
    // The sum below holds for level 1 only, so the level is made certain first.
    ASSERT_EQ(UpgradeManager::Instance()->GetLevel(GameUpgrades::STAGE_COINS), 1);
    PlayStageToTheEnd();
    Frame();
    LevelCompleteScreen* screen = Top<LevelCompleteScreen>();
    ASSERT_NE(screen, nullptr);
    const int64_t base = LevelCompleteScreen::RewardFor(LevelCompleteScreen::DEFAULT_BASE_EARNINGS,
                                                        Progress().GetCurrentLevel());
    // Level 1 adds 10 percent. The integer division drops the fraction, just as WithBonus does.
    EXPECT_EQ(screen->RewardAmount(), base + base / 10);
}

TEST_F(GameUpgradesTest, AColourIsBoughtWornOnTheSquadAndKeptForTheNextLaunch)
{
    StartMainScene();
    Frames(2);
    Top<StartScreen>()->OpenColours();
    Frame();
    ColoursScreen* screen = Top<ColoursScreen>();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> labels = screen->RowLabels();
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0], "BLUE  -  WORN");
    EXPECT_EQ(labels[1], "RED  -  300 COINS");

    // One coin below the price of 300, then exactly the price: the two sides of the limit.
    // SetCoins replaces the balance, so the second try does not depend on what the first one left.
    SetCoins(299);
    screen->ChooseColour("red");
    EXPECT_EQ(screen->StatusText()->GetText(), "NOT ENOUGH COINS");
    SetCoins(300);
    screen->ChooseColour("red");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(screen->RowLabels()[0], "BLUE  -  TAP TO WEAR");
    EXPECT_EQ(screen->RowLabels()[1], "RED  -  WORN");
    Frame();
    const Engine::Material* tint = GameUpgrades::Instance()->Colours().TintMaterial();
    ASSERT_NE(tint, nullptr);
    EXPECT_FLOAT_EQ(tint->GetColor().r, 0.86f);
    for (const Engine::Ref<Player>& soldier : Manager()->ActivePlayers())
    {
        Engine::Transform* body = soldier.Get()->GetTransform()->Find(SoldierColours::BODY_PATH);
        ASSERT_NE(body, nullptr);
        // Compares addresses, not colours: a soldier with a private copy of the material would
        // fail here even if it looked the same.
        EXPECT_EQ(body->GetGameObject()->GetComponent<Engine::MeshRenderer>()->GetSharedMaterial(), tint);
    }
    screen->OnBackPressed();
    Frame();
    EXPECT_NE(Top<StartScreen>(), nullptr);

    Relaunch();
    Frames(2);
    EXPECT_EQ(GameUpgrades::Instance()->Colours().Worn()->m_clientID, "red");
}

TEST_F(GameUpgradesTest, AStartAfterAnHourAwayOffersTheOfflineEarnings)
{
    StartMainScene();
    Frames(2);
    EXPECT_FALSE(MWGameplay::OfflineEarningsPopUp::IsShowing()) << "a first start has no stamp";
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // 3600 seconds back makes 60 whole minutes, and at 2 coins a minute that is the 120 expected
    // below.
    MWCore::Atrium::Core()->SetInt(UpgradeManager::WHILE_AWAY_TIME_STAMP_KEY,
                                   static_cast<int32_t>(now - 3600));
    // The stamp has to be in the saved data before Relaunch resets the world, or the second start
    // would not find it.
    MWCore::Atrium::Core()->SaveBucketData();

    Relaunch();
    Frames(2);
    ASSERT_TRUE(MWGameplay::OfflineEarningsPopUp::IsShowing());
    MWGameplay::OfflineEarningsPopUp* popUp = nullptr;
    // Templates among the world's objects may carry the component too, so they are passed over to
    // reach the pop-up that is really showing.
    for (const auto& object : World().Objects())
        if (!object->IsTemplate() && object->GetComponent<MWGameplay::OfflineEarningsPopUp>())
            popUp = object->GetComponent<MWGameplay::OfflineEarningsPopUp>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->Amount(), 60 * 2) << "an hour at the first level's 2 coins a minute";
    popUp->GetGameObject()->GetComponentInChildren<VideoEarningsButtons>()->OnCollectPressed();
    // Exactly 120 also means that the balance was zero before and that a plain collect pays the
    // amount once.
    EXPECT_EQ(Coins(), 120);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}
} // namespace
