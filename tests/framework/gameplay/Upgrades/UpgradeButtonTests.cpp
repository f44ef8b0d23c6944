// The upgrade button: affordability at exactly the cost and one coin short, two buttons of one
// upgrade, the hint rules and the forced-hint blocker, the cap, an unregistered upgrade, and the
// shake wave of its group (with zero delays too).

#include "tests/framework/gameplay/Upgrades/UpgradeTestWorld.h"

#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "framework/gameplay/Upgrades/UpgradeButton.h"
#include "framework/gameplay/Upgrades/UpgradeButtonGroup.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MWGameplay::UpgradeButton;
using UpgradeButtonCounters = MWCore::SaveData::BucketGameplaySubmodule;

// Puts upgrade buttons on bare objects with an animator whose states carry the names the button
// plays, then changes the coins, presses the buttons and reads back bank, level, texts, arrows and
// animator state. SetUp registers one upgrade, "speed", at level 0, and MakeButton attaches
// buttons to it or to another name. Tests that need other cost rules change the data object after
// it was registered. Frames have to run before the first checks, because a new button has not yet
// been updated.
class UpgradeButtonTest : public Squad::Testing::UpgradeTestWorld
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the rest of this method uses the manager and the data
        // helper inherited from it.
        UpgradeTestWorld::SetUp();
        std::vector<Engine::AnimatorState> states;
        for (const char* name : {"UpgradeButton-Default", "UpgradeButton-Disabled", "UpgradeButton-Maxed",
                                 "UpgradeButton-Pressed", "UpgradeButton-RV"})
            states.push_back(Engine::AnimatorState{.name = name, .clipLength = 0.1f});
        // At 0.4 s the shake outlasts the 0.3 s between two buttons of the wave, so neighbouring
        // shakes overlap.
        states.push_back(Engine::AnimatorState{.name = "UpgradeButton-Shake", .clipLength = 0.4f});
        for (const Engine::AnimatorState& state : states)
            m_stateNames.push_back(state.name);
        // The fixture owns the controller and the animators get a plain pointer to it, so it has
        // to outlive the frames of every button made in the test.
        m_controller = std::make_unique<Engine::AnimatorController>(
            std::vector<Engine::AnimatorLayer>{Engine::AnimatorLayer{.states = states}},
            std::vector<Engine::AnimatorParameter>{});
        // Linear costs 100, 150, 200, ...
        m_speed = MakeData(100, 50, 1, 1);
        m_manager->Register("speed", m_speed, 0);
    }

    // The animator, its helper and the Button are added before the UpgradeButton, so its
    // companions are already on the object when it arrives. The upgrade name is set last but
    // before any frame runs. With no parent the button stays outside a group.
    UpgradeButton* MakeButton(const std::string& upgrade, Engine::Transform* parent = nullptr)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Button-" + upgrade);
        if (parent)
            object->GetTransform()->SetParent(parent);
        object->AddComponent<Engine::Animator>()->SetController(m_controller.get());
        object->AddComponent<MWGameplay::AnimatorHelper>()->SetStates(m_stateNames);
        object->AddComponent<Engine::Button>();
        UpgradeButton* button = object->AddComponent<UpgradeButton>();
        button->SetUpgradeType(upgrade);
        return button;
    }
    // Reads layer 0, the only layer the controller has.
    std::string State(const UpgradeButton* button) const
    {
        return button->GetGameObject()->GetComponent<MWGameplay::AnimatorHelper>()->GetCurrentStateName(0);
    }
    // The default of -1 tells a counter that was never written from one that was reset to 0.
    int32_t Counter(std::string_view key) { return MWCore::Atrium::Core()->GetInt(key, -1, "speed"); }

    std::unique_ptr<Engine::AnimatorController> m_controller;
    std::vector<std::string> m_stateNames;
    // Kept so that a test can swap the cost object of the upgrade while it is registered.
    MWGameplay::UpgradeData* m_speed = nullptr;
};

TEST_F(UpgradeButtonTest, ExactlyTheCostBuysDownToZeroAndOneCoinShortBuysNothing)
{
    SetCoins(99);
    UpgradeButton* button = MakeButton("speed");
    Engine::Text* cost = Engine::GameObject::Create("Cost")->AddComponent<Engine::Text>();
    Engine::Text* level = Engine::GameObject::Create("Level")->AddComponent<Engine::Text>();
    button->SetCostText(cost);
    button->SetLevelText(level);
    Frame();
    EXPECT_EQ(cost->GetText(), "$100");
    // The text counts from 1 while the stored level counts from 0, so level 0 reads "Level 1".
    EXPECT_EQ(level->GetText(), "Level 1");
    EXPECT_FALSE(button->ClickButton()->Interactable());
    EXPECT_EQ(State(button), "UpgradeButton-Disabled");

    SetCoins(100);
    Frame();
    EXPECT_TRUE(button->ClickButton()->Interactable());
    EXPECT_EQ(State(button), "UpgradeButton-Default");
    button->OnPressed();
    EXPECT_EQ(Bank().Money(), 0);
    EXPECT_EQ(m_manager->GetLevel("speed"), 1);
    EXPECT_TRUE(MWCore::Atrium::Core()->GetBool(UpgradeButtonCounters::UPGRADE_PURCHASED, false, "speed"));
    EXPECT_EQ(Counter(UpgradeButtonCounters::UPGRADE_AFFORD_COUNT), 0);
    // The next price is 100 + 50 * 1 = 150.
    EXPECT_EQ(button->UpgradeCost(), 150);
    EXPECT_EQ(cost->GetText(), "$150");
    EXPECT_EQ(level->GetText(), "Level 2");
    // Two frames are enough to enter the press state, and ten more outlast its 0.1 s clip. The
    // button then settles on Disabled because the balance of 0 is below 150.
    Frames(2);
    EXPECT_EQ(State(button), "UpgradeButton-Pressed");
    Frames(10);
    EXPECT_EQ(State(button), "UpgradeButton-Disabled") << "refreshed once the press has played";

    SetCoins(149);
    // Calls the handler directly although the button is not interactable, so the refusal has to
    // come from the handler's own check of the price.
    button->OnPressed();
    EXPECT_EQ(Bank().Money(), 149);
    EXPECT_EQ(m_manager->GetLevel("speed"), 1);
    EXPECT_FALSE(button->ClickButton()->Interactable());
}

TEST_F(UpgradeButtonTest, TwoButtonsOfOneUpgradeEachPayTheLevelTheyBuy)
{
    SetCoins(1000);
    UpgradeButton* first = MakeButton("speed");
    UpgradeButton* second = MakeButton("speed");
    Frame();
    first->OnPressed(); // the bank's news reached the second button before the level rose
    // The second button must charge 150, the price of level 1, and not the 100 it could have kept
    // from its first frame. After both purchases the next price is 100 + 50 * 2 = 200.
    second->OnPressed();
    EXPECT_EQ(m_manager->GetLevel("speed"), 2);
    EXPECT_EQ(Bank().Money(), 1000 - 100 - 150);
    EXPECT_EQ(first->UpgradeCost(), 200);
    EXPECT_EQ(second->UpgradeCost(), 200);
}

TEST_F(UpgradeButtonTest, TheHintOfABoughtUpgradeWaitsForItsAttemptsAndGoesAtTheNextPurchase)
{
    MWGameplay::UpgradeCost cost = m_speed->Cost();
    // With 3 attempts the arrow stays hidden for the first two buttons and shows with the third.
    cost.attemptsWhilstAvailableBeforeUpgradeHint = 3;
    m_speed->SetUpgradeCostObject(cost);
    // Marks the upgrade as bought before, as a never-bought one follows a different rule and hints
    // as soon as it is affordable.
    MWCore::Atrium::Core()->SetBool(UpgradeButtonCounters::UPGRADE_PURCHASED, true, "speed");
    SetCoins(500);
    Engine::GameObject* arrow = Engine::GameObject::Create("Arrow");
    std::vector<bool> shown;
    // Each turn stands for one new start with the upgrade affordable. Destroying the button
    // between turns shows that the count is kept outside it.
    for (int start = 0; start < 3; ++start)
    {
        UpgradeButton* button = MakeButton("speed");
        button->SetFTUEUpgradeArrow(arrow);
        Frame();
        shown.push_back(arrow->ActiveSelf());
        if (start < 2)
            Engine::DestroyImmediate(button->GetGameObject());
        else
        {
            // The purchase leaves 400 coins, enough for the next price of 150, so the arrow goes
            // because of the restarted count and not for lack of money.
            button->OnPressed();
            EXPECT_FALSE(arrow->ActiveSelf()) << "the counter starts again";
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
}

TEST_F(UpgradeButtonTest, ANeverBoughtUpgradeHintsOnceAffordableAndForcedHintsBlockOnlyWhenAllAreOn)
{
    MWGameplay::UpgradeCost forced = m_speed->Cost();
    forced.attemptsWhilstAvailableBeforeUpgradeHint = -1;
    forced.forceUpgradeOnHint = true;
    m_speed->SetUpgradeCostObject(forced);
    MWGameplay::UpgradeData* range = MakeData(300, 0, 1, 1);
    // The values are matched to the members by position, so reordering the members of UpgradeCost
    // would change what they mean here. The price stays at 300.
    range->SetUpgradeCostObject(
        MWGameplay::UpgradeCost{forced.exponential, false, 300, 0, 0, -1, 0, true, {}});
    m_manager->Register("range", range, 0);
    Engine::GameObject* blocker = Engine::GameObject::Create("Blocker");
    Engine::GameObject* arrows[2] = {Engine::GameObject::Create("ArrowA"),
                                     Engine::GameObject::Create("ArrowB")};
    UpgradeButton* buttons[2] = {MakeButton("speed"), MakeButton("range")};
    // Each button has its own arrow but both share one blocker, which therefore depends on the
    // hints of both upgrades.
    for (int i = 0; i < 2; ++i)
    {
        buttons[i]->SetFTUEUpgradeArrow(arrows[i]);
        buttons[i]->SetUIBlocker(blocker);
    }
    SetCoins(50);
    Frame();
    EXPECT_FALSE(arrows[0]->ActiveSelf());
    EXPECT_FALSE(blocker->ActiveSelf());
    // No frame runs after this change: the arrows follow the bank's news at once. 100 coins reach
    // the price of "speed" but not the 300 of "range".
    SetCoins(100);
    EXPECT_TRUE(arrows[0]->ActiveSelf());
    EXPECT_FALSE(arrows[1]->ActiveSelf());
    EXPECT_FALSE(blocker->ActiveSelf()) << "one hint of two";
    SetCoins(300);
    EXPECT_TRUE(arrows[1]->ActiveSelf());
    EXPECT_TRUE(blocker->ActiveSelf());
}

TEST_F(UpgradeButtonTest, AtTheCapTheButtonIsMaxedAndTakesNoCoins)
{
    // Registered at level 1, which is already its cap. The price of 10 is well within the 100
    // coins, so only the cap can stop the purchase.
    m_manager->Register("armour", MakeData(10, 0, 1, 1, 1), 1);
    SetCoins(100);
    UpgradeButton* button = MakeButton("armour");
    Frame();
    EXPECT_TRUE(button->IsAtLevelCap());
    EXPECT_FALSE(button->ClickButton()->Interactable());
    button->OnPressed();
    EXPECT_EQ(Bank().Money(), 100);
    Frames(10);
    EXPECT_EQ(State(button), "UpgradeButton-Maxed");
}

TEST_F(UpgradeButtonTest, TheFreeUpgradeRollFollowsTheChance)
{
    UpgradeButton* button = MakeButton("speed");
    // Only the two ends of the range are tried, because there the result of every roll is certain
    // and the test cannot fail by chance.
    for (int32_t chance : {0, 100})
    {
        MWGameplay::UpgradeCost cost = m_speed->Cost();
        cost.freeUpgradeAfterUpgradingChance = chance;
        m_speed->SetUpgradeCostObject(cost);
        int wins = 0;
        for (int roll = 0; roll < 50; ++roll)
            wins += button->RandomVideoRewardChance() ? 1 : 0;
        EXPECT_EQ(wins, chance == 0 ? 0 : 50) << chance << "%";
    }
}

TEST_F(UpgradeButtonTest, AButtonOfAnUnregisteredUpgradeIsDisabledAndTakesNothing)
{
    SetCoins(100);
    UpgradeButton* button = MakeButton("missing");
    Frame();
    button->OnPressed();
    SetCoins(200);
    EXPECT_EQ(Bank().Money(), 200);
    EXPECT_FALSE(button->ClickButton()->Interactable());
    // The frame, the press and the change of coins each give the button a reason to look up the
    // missing upgrade, yet one error is logged in all.
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 1u) << "said once";
}

TEST_F(UpgradeButtonTest, TheGroupShakesAffordableButtonsInAWave)
{
    SetCoins(1000);
    Engine::GameObject* group = Engine::GameObject::Create("Group");
    // The group goes on the parent before the buttons are made beneath it; each button later takes
    // its place in the wave from its index, 0 to 2.
    group->AddComponent<MWGameplay::UpgradeButtonGroup>();
    std::vector<UpgradeButton*> buttons;
    for (int i = 0; i < 3; ++i)
        buttons.push_back(MakeButton("speed", group->GetTransform()));
    // Keeps only the first time each button is seen shaking, as the state lasts for many frames
    // and the wave may come round again.
    std::map<size_t, double> firstShake;
    for (int frame = 0; frame < 170; ++frame) // 3.4 s
    {
        Frame(0.02);
        for (size_t i = 0; i < buttons.size(); ++i)
            if (State(buttons[i]) == "UpgradeButton-Shake" && !firstShake.count(i))
                firstShake[i] = Engine::Time::ElapsedPrecise();
    }
    ASSERT_EQ(firstShake.size(), 3u);
    // The wave starts at 2.5 s and moves on by 0.3 s per index: 2.5, 2.8, 3.1. The tolerance of
    // 0.05 s covers two and a half frames of 0.02 s.
    EXPECT_NEAR(firstShake[0], 2.5, 0.05);
    EXPECT_NEAR(firstShake[1], 2.8, 0.05);
    EXPECT_NEAR(firstShake[2], 3.1, 0.05);
    EXPECT_EQ(buttons[2]->Index(), 2);
}

TEST_F(UpgradeButtonTest, ZeroWaveDelaysCheckOnceAFrameRatherThanSpin)
{
    SetCoins(1000);
    UpgradeButton* button = MakeButton("speed");
    Frame();
    button->SetWaveAnimParams(0, 0.0f, 0.0f); // returns: the first wait yields
    // Without a delay the shake has to begin within these few frames.
    Frames(3);
    EXPECT_EQ(State(button), "UpgradeButton-Shake");
}
} // namespace
