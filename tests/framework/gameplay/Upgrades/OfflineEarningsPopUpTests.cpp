// The offline-earnings pop-up from its template: the amount for whole minutes at the rounded
// rate (never negative, never wrapping), one payout however often its buttons are tapped, the
// same pay for every button with the report for COLLECT only, and the showing flag cleared
// however the pop-up goes.

#include "tests/framework/gameplay/Upgrades/UpgradeTestWorld.h"

#include "framework/core/Analytics/PlayerInteractionSchema.h"
#include "framework/core/Events/CoreEvents.h"
#include "framework/core/PopUps/PopUpBase.h"
#include "framework/gameplay/Upgrades/OfflineEarningsPopUp.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using MWGameplay::OfflineEarningsPopUp;
using EarningsButtonType = VideoEarningsButtons::ButtonTypePressed;

// Shows real pop-ups built by prefab name, feeds them an absence in seconds and a rate per minute,
// then reads the results from the bank, the showing flag and the recorded reports. The arithmetic
// is tested on its own through the static EarningsFor, so the fixture tests can use round numbers.
// The showing flag belongs to the class, not to one pop-up, so each test ends its pop-up before
// opening the next.
class OfflineEarningsPopUpTest : public Squad::Testing::UpgradeTestWorld
{
protected:
    // Returns null when no pop-up could be shown, and Configure is then skipped. The amount is
    // only set by Configure, so it has to run before a test reads the text or presses a button.
    OfflineEarningsPopUp* Show(float seconds, float perMinute)
    {
        auto* popUp =
            MWCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_NAME);
        if (popUp)
            popUp->Configure(seconds, perMinute);
        return popUp;
    }
    // Matches on the event name alone, so a player-interaction record from another source would
    // count too.
    size_t CollectReports() const
    {
        size_t count = 0;
        for (const auto& record : Records())
            if (record.EventName() == MWAnalytics::Analytics::PlayerInteractionSchema::EVENT_NAME)
                ++count;
        return count;
    }
};

TEST(OfflineEarningsAmount, WholeMinutesTimesTheRoundedRate)
{
    // Seconds are cut to whole minutes before multiplying: 3719 s is 61 minutes, and 61 times 8
    // gives 488. Rates that are negative, infinite or not a number pay 0, while a finite product
    // too large for 64 bits stops at the maximum.
    const float inf = std::numeric_limits<float>::infinity();
    const std::tuple<float, float, int64_t> cases[] = {
        {61 * 60 + 59, 7.5f, 61 * 8}, // 7.5 rounds to 8 (halves to even)
        {7200, 6.5f, 120 * 6},        // 6.5 rounds to 6
        {59, 100, 0},
        {7200, -5, 0},
        {7200, std::numeric_limits<float>::quiet_NaN(), 0},
        {7200, 3.0e9f, 120 * int64_t{3'000'000'000}}, // past 32 bits
        {7200, inf, 0},
        {7200, 1.0e30f, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& [seconds, rate, expected] : cases)
        EXPECT_EQ(OfflineEarningsPopUp::EarningsFor(seconds, rate), expected) << seconds << " s at " << rate;
}

TEST_F(OfflineEarningsPopUpTest, ItShowsTheAmountAndADoubleTapPaysOnce)
{
    SetCoins(10);
    OfflineEarningsPopUp* popUp = Show(61 * 60 + 59, 7.5f);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    Engine::Transform* amount = popUp->GetTransform()->Find("Panel/Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetGameObject()->GetComponent<Engine::Text>()->GetText(), "+488");
    Frame();
    VideoEarningsButtons* buttons = popUp->GetGameObject()->GetComponentInChildren<VideoEarningsButtons>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->CollectButton().IsActive());
    EXPECT_FALSE(buttons->DoubleButton().IsActive());

    buttons->OnCollectPressed();
    buttons->OnCollectPressed(); // the outro is still playing
    EXPECT_EQ(Bank().Money(), 10 + 488);
    // The flag falls at the payout, not when the outro ends; the 30 frames below let the outro
    // finish before the active pop-ups are counted.
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(m_manager->SecondsAway(), 0) << "the stamp is renewed at the payout";
    EXPECT_EQ(CollectReports(), 1u);
    Frames(30);
    EXPECT_EQ(MWCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(OfflineEarningsPopUpTest, DoubleAndTriplePayTheSameAndAreNotReported)
{
    for (EarningsButtonType type : {EarningsButtonType::DOUBLE, EarningsButtonType::TRIPLE})
    {
        SetCoins(0);
        // 180 s is 3 minutes, at 10 a minute 30 coins. The expected balance stays 30 for both
        // types, as the pop-up itself applies no multiplier.
        OfflineEarningsPopUp* popUp = Show(180, 10);
        popUp->OnButtonSelection(type);
        EXPECT_EQ(Bank().Money(), 30);
        Engine::DestroyImmediate(popUp->GetGameObject());
    }
    EXPECT_EQ(CollectReports(), 0u);
}

TEST_F(OfflineEarningsPopUpTest, TheShowingFlagClearsHoweverThePopUpGoes)
{
    OfflineEarningsPopUp* popUp = Show(600, 2);
    MWCore::Events::CoreEvents::SendSystemBackPressedEvent(); // closed without a payout
    Frames(30);
    EXPECT_EQ(MWCore::UI::PopUpBase::NumPopupsActive(), 0);
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing()) << "a later absence can offer a pop-up again";
    // 600 s at 2 would have paid 20, so a balance of 0 shows that closing is not collecting.
    EXPECT_EQ(Bank().Money(), 0);

    popUp = Show(600, 2);
    EXPECT_TRUE(OfflineEarningsPopUp::IsShowing());
    Engine::DestroyImmediate(popUp->GetGameObject());
    EXPECT_FALSE(OfflineEarningsPopUp::IsShowing());
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}
} // namespace
