// The coin counter: it snaps to the bank's balance when enabled, follows only its own
// currency, and counts toward a new balance one step per elapsed delay, a quarter of the gap
// at a time (at least one coin), with the tally sound while it counts and haptic pulses.

#include "support/TestWorld.h"
#include "tests/framework/core/Audio/AudioRig.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Haptics/HapticsAccess.h"
#include "framework/core/Haptics/HapticsBase.h"
#include "framework/core/Haptics/HapticsManager.h"
#include "framework/gameplay/Economy/CoinWidget.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MWGameplay::BaseBank;
using MWGameplay::CoinWidget;
using MWGameplay::LocalBank;

// Records each pulse's type in a vector the test owns. The object itself is handed over to the
// manager, so the reference is how the test still sees the pulses; the vector must outlive the
// last trigger.
class CountingHaptics : public HapticsBase
{
public:
    explicit CountingHaptics(std::vector<int32_t>& pulses) : m_pulses(pulses) {}
    bool IsSupported() override { return true; }
    void Trigger(int32_t type) override { m_pulses.push_back(type); }

private:
    std::vector<int32_t>& m_pulses;
};

class CoinWidgetTest : public Squad::Testing::TestWorld
{
protected:
    static constexpr double STEP = 0.03; // the default delay between count steps

    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterUiComponents();
        m_rig = std::make_unique<Squad::Testing::AudioRig>(m_prefs);
        // Two separate sounds, so that a test can tell from the clip on the effects channel which
        // way the display is counting.
        m_tallyUp = &m_rig->MakeSound(10.0f);
        m_tallyDown = &m_rig->MakeSound(10.0f);
        m_rig->Sounds().CoinWidgetTallyUp = *m_tallyUp;
        m_rig->Sounds().CoinWidgetTallyDown = *m_tallyDown;
    }

    static BaseBank* MakeBank() { return Engine::GameObject::Create("Bank")->AddComponent<LocalBank>(); }

    // A widget whose label is a Text on a child object; the object wakes once it is set up.
    static CoinWidget* MakeWidget(const std::string& currency = {}, const std::string& prefix = {},
                                  const std::string& suffix = {})
    {
        Engine::GameObject* object = Engine::GameObject::Create("Coins");
        object->SetActive(false);
        Engine::GameObject* label = Engine::GameObject::Create("Label");
        label->AddComponent<Engine::Text>();
        label->GetTransform()->SetParent(object->GetTransform());
        auto* widget = object->AddComponent<CoinWidget>();
        widget->SetCurrencyID(currency);
        widget->SetCurrencyPrefix(prefix);
        widget->SetCurrencySuffix(suffix);
        widget->SetCurrentMoney(label);
        object->SetActive(true);
        return widget;
    }

    static std::string Label(const CoinWidget* widget) { return widget->TextComponent()->GetText(); }

    Engine::AudioSource* Effects() { return m_rig->Manager().GetChannel(2)->GetAudioSource(); }
    // Comparing the clip as well as the playing state keeps a tally in the wrong direction from
    // passing.
    bool Playing(const MWAudio::AudioClipReference* clip)
    {
        return Effects()->IsPlaying() && Effects()->Clip() == clip->Clip();
    }

    // The shown values, one per frame of `dt`, until the display has settled.
    std::vector<int64_t> CountFrames(CoinWidget* widget, double dt = STEP)
    {
        std::vector<int64_t> shown;
        for (int frame = 0; frame < 200 && widget->FollowValue() != widget->Value(); ++frame)
        {
            Frame(dt);
            shown.push_back(widget->FollowValue());
        }
        return shown;
    }

    std::unique_ptr<Squad::Testing::AudioRig> m_rig;
    MWAudio::AudioClipReference* m_tallyUp = nullptr;
    MWAudio::AudioClipReference* m_tallyDown = nullptr;
};

TEST_F(CoinWidgetTest, CountsUpAQuarterOfTheGapAtATimeWithTheTallyUpSound)
{
    BaseBank* bank = MakeBank();
    CoinWidget* widget = MakeWidget({}, "$", " coins");
    Frame(); // starts: listens to the bank
    EXPECT_EQ(Label(widget), "$0 coins");

    bank->AddMoney(10, "none", "collect");
    // The target moves at once, while the label waits for the first step.
    EXPECT_EQ(widget->Value(), 10);
    EXPECT_EQ(Label(widget), "$0 coins") << "the display counts, it does not jump";
    Frame(STEP);
    EXPECT_TRUE(Playing(m_tallyUp)) << "the tally starts with the first step";
    // The first step was taken by the frame above so the sound could be checked, and it is put in
    // front of the rest.
    std::vector<int64_t> shown = {widget->FollowValue()};
    for (int64_t value : CountFrames(widget))
        shown.push_back(value);
    // Steps are a quarter of the remaining gap, rounded down, and at least 1: 10 / 4 = 2 gives 2,
    // 8 / 4 = 2 gives 4, 6 / 4 = 1 gives 5, then single coins up to 10.
    EXPECT_EQ(shown, (std::vector<int64_t>{2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Label(widget), "$10 coins");
    EXPECT_TRUE(widget->AudioPlayed());

    // The sound is still on after the frame that reached 10; it takes one more frame to stop it.
    Frame(STEP);
    EXPECT_FALSE(widget->AudioPlayed());
    EXPECT_FALSE(Effects()->IsPlaying()) << "the tally stops once the display reaches the balance";
}

TEST_F(CoinWidgetTest, CountsDownWithTheTallyDownSound)
{
    BaseBank* bank = MakeBank();
    // Paid in before the widget exists, so this amount is the starting display and not something
    // to count toward.
    bank->AddMoney(10, "none", "collect");
    CoinWidget* widget = MakeWidget();
    Frame();
    EXPECT_EQ(Label(widget), "10") << "an enabled widget shows the balance at once";

    ASSERT_TRUE(bank->Purchase(7, "upgrade"));
    Frame(STEP);
    EXPECT_TRUE(Playing(m_tallyDown));
    std::vector<int64_t> shown = {widget->FollowValue()};
    for (int64_t value : CountFrames(widget))
        shown.push_back(value);
    // The gap is 7, and 7 / 4 rounds down to 1, so the whole way down goes in single coins.
    EXPECT_EQ(shown, (std::vector<int64_t>{9, 8, 7, 6, 5, 4, 3}));
}

TEST_F(CoinWidgetTest, StepsWaitForTheDelayWhateverTheFrameRate)
{
    BaseBank* bank = MakeBank();
    CoinWidget* widget = MakeWidget();
    Frame();
    bank->AddMoney(10, "none", "collect");
    // At 50 frames a second a 0.03 s delay takes two frames per step, the first at once
    // (an enabled widget is ready to step).
    const std::vector<int64_t> shown = CountFrames(widget, 0.02);
    // Eight steps with one waiting frame between them make 15 frames. The wait starts afresh at
    // each step: if the 0.01 s left over from 0.04 were carried on, some steps would come after a
    // single frame.
    EXPECT_EQ(shown, (std::vector<int64_t>{2, 2, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10}));
}

TEST_F(CoinWidgetTest, ANewBalanceMidCountRestartsFromThePreviousTarget)
{
    BaseBank* bank = MakeBank();
    CoinWidget* widget = MakeWidget();
    Frame();
    bank->AddMoney(100, "none", "collect");
    Frame(STEP);
    // A quarter of the gap of 100.
    EXPECT_EQ(widget->FollowValue(), 25);
    bank->AddMoney(20, "none", "collect");
    // The new target is 120. The display jumps from 25 to the old target of 100, and the 20 new
    // coins are counted from there.
    EXPECT_EQ(widget->FollowValue(), 100);
    EXPECT_EQ(Label(widget), "100");

    // Without animation the shown value and label move straight to the target, whatever count was
    // under way.
    widget->SetValue(7, false);
    EXPECT_EQ(widget->FollowValue(), 7);
    EXPECT_EQ(Label(widget), "7");
    widget->SetValue(7, true); // the same target: the count goes on from the shown value
    EXPECT_EQ(widget->FollowValue(), 7);
}

TEST_F(CoinWidgetTest, FollowsOnlyItsOwnCurrency)
{
    BaseBank* bank = MakeBank();
    CoinWidget* coins = MakeWidget();
    CoinWidget* gems = MakeWidget("gems");
    Frame();
    // Both widgets hear this announcement, and the currency named in it decides which one takes
    // the value.
    bank->AddMoney(5, "none", "collect", "gems");
    EXPECT_EQ(coins->Value(), 0);
    EXPECT_EQ(gems->Value(), 5);
    bank->AddMoney(9, "none", "collect");
    EXPECT_EQ(coins->Value(), 9);
    EXPECT_EQ(gems->Value(), 5);
}

TEST_F(CoinWidgetTest, WithoutABankShowsZeroQuietlyAndTakesTheBalanceOfALaterBank)
{
    CoinWidget* widget = MakeWidget();
    EXPECT_EQ(Label(widget), "0");
    // Having no bank is a normal state for the widget, so looking for one must not log a singleton
    // error.
    EXPECT_FALSE(m_log.Contains(Engine::LogSeverity::ERROR, "MonoSingleton"));

    MWCore::Atrium::Core()->SetLong(LocalBank::MONEY_KEY, 40);
    MakeBank(); // announces 40 before the widget listens
    Frame();
    // The announcement was missed, so the widget has to read the balance itself when it starts. It
    // also shows it whole: a counted first step would give 40 / 4 = 10.
    EXPECT_EQ(Label(widget), "40");
}

TEST_F(CoinWidgetTest, CountsAcrossTheWholeRangeWithoutOvershooting)
{
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    MakeBank();
    CoinWidget* widget = MakeWidget();
    Frame();
    // The gap between these ends is 2^64 - 1, which does not fit in int64_t, so a plain signed
    // subtraction would overflow. Both directions are run because the sign of the gap picks the
    // step's direction.
    for (const auto& [from, to] : {std::pair{MIN, MAX}, std::pair{MAX, MIN}})
    {
        widget->SetValue(from, false);
        widget->SetValue(to, true);
        const std::vector<int64_t> shown = CountFrames(widget);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), to);
        // Values may repeat but must not turn back, which is how a wrapped or overshooting step
        // would show.
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_TRUE(from < to ? shown[i] >= shown[i - 1] : shown[i] <= shown[i - 1]) << i;
    }
}

TEST_F(CoinWidgetTest, PulsesHapticsWhileCountingWhenSwitchedOn)
{
    std::vector<int32_t> pulses;
    auto* manager = Engine::GameObject::Create("Haptics")->AddComponent<MWHaptics::Haptics::HapticsManager>();
    // The manager takes ownership of the fake and is set up before it is registered with Atrium,
    // where the widget can reach it.
    manager->Initialise(std::make_unique<CountingHaptics>(pulses));
    MWCore::Atrium::Instance().InitialiseHapticsAtrium(manager);
    BaseBank* bank = MakeBank();
    CoinWidget* widget = MakeWidget();
    widget->SetHapticsEnabled(true);
    Frame();

    bank->AddMoney(10, "none", "collect");
    CountFrames(widget, 0.1); // 8 steps, 0.1 s apart: a pulse every second step
    // Round brackets are needed here: they build four equal pulses, while braces would make a list
    // of two values.
    EXPECT_EQ(pulses, std::vector<int32_t>(4, static_cast<int32_t>(CoinWidget::HapticType::LIGHT)));
}
} // namespace
