/*
 * Checks the bank that keeps each currency's balance in the preference store and announces changes
 * through a static event. The tests change balances through AddMoney, Purchase and OverrideMoney,
 * then compare three views: the bank's answer, the stored value and the announced total, currency
 * and change. Services must exist before a bank is created, since a new bank reads and announces
 * its stored balance. Limits of the 64-bit range, refused purchases and the per-stage earnings
 * snapshot are covered too. A short last test covers the earnings buttons and their callback.
 */
#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "framework/gameplay/Events/GameplayEvents.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using MWGameplay::BaseBank;
using MWGameplay::LocalBank;

namespace
{
class LocalBankTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The services come before the bank, which needs the store when it is added.
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
        Engine::GameObject::Create("Bank")->AddComponent<LocalBank>();
    }
    // Reads the store directly, past the bank. The fallback of -1 tells a missing entry from a
    // stored balance of 0.
    int64_t Stored(std::string_view subKey) const
    {
        return m_services->Store().GetLong(LocalBank::MONEY_KEY, subKey, -1);
    }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
};

TEST_F(LocalBankTest, KeepsEachCurrencyUnderItsOwnKeyAndAnnouncesEveryChange)
{
    std::vector<std::tuple<int64_t, std::string, int64_t>> changes;
    BaseBank::MoneyValueChanged.Subscribe([&](int64_t total, const std::string& currency, int64_t change)
                                          { changes.emplace_back(total, currency, change); });
    BaseBank* bank = BaseBank::Instance();
    ASSERT_NE(bank, nullptr);

    bank->AddMoney(100, "none", "collect");
    bank->AddMoney(200, "none", "collect");
    bank->AddMoney(5, std::nullopt, "collect", "gems");
    // A negative amount is accepted and reported with its sign: 300 - 30 = 270.
    bank->AddMoney(-30, "none", "collect");

    EXPECT_EQ(bank->Money(), 270);
    EXPECT_EQ(bank->Money("gems"), 5);
    EXPECT_EQ(Stored(""), 270);
    EXPECT_EQ(Stored("gems"), 5);
    // Each entry holds the total after the change, the currency and the signed change. The totals
    // run separately per currency, so the 5 gems do not disturb the step from 300 to 270.
    const std::vector<std::tuple<int64_t, std::string, int64_t>> expected = {
        {100, "", 100}, {300, "", 200}, {5, "gems", 5}, {270, "", -30}};
    EXPECT_EQ(changes, expected);
    EXPECT_TRUE(bank->CanAfford(270));
    EXPECT_FALSE(bank->CanAfford(271));
}

TEST_F(LocalBankTest, ABalanceStopsAtTheTopOfItsRange)
{
    BaseBank* bank = BaseBank::Instance();
    bank->AddMoney(std::numeric_limits<int64_t>::max() - 1, "none", "collect");
    bank->AddMoney(10, "none", "collect");
    // One coin fits and the other nine are dropped; a wrapped sum would turn a huge balance
    // negative.
    EXPECT_EQ(bank->Money(), std::numeric_limits<int64_t>::max());
}

TEST_F(LocalBankTest, ABalanceStopsAtTheBottomOfItsRangeAndAnOverrideReportsASaturatedChange)
{
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    BaseBank* bank = BaseBank::Instance();
    bank->AddMoney(-500, "none", "collect");
    EXPECT_EQ(bank->Money(), -500) << "a balance may go below 0";
    bank->AddMoney(MIN, "none", "collect");
    // -500 plus the minimum lies below the range, so the balance stays at the minimum.
    EXPECT_EQ(bank->Money(), MIN);

    std::vector<int64_t> changes;
    BaseBank::MoneyValueChanged.Subscribe([&](int64_t, const std::string&, int64_t change)
                                          { changes.push_back(change); });
    bank->OverrideMoney(MAX);
    bank->OverrideMoney(-5);
    EXPECT_EQ(bank->Money(), -5);
    // Neither true change fits. Going from MIN to MAX is 2^64 - 1, reported as MAX; going from MAX
    // to -5 is -2^63 - 4, four below MIN, reported as MIN. The balance itself is exact in both
    // cases.
    EXPECT_EQ(changes, (std::vector<int64_t>{MAX, MIN}));
}

TEST_F(LocalBankTest, APurchaseTakesTheCostOnlyWhenCoveredAndNeverPaysTheBuyer)
{
    struct Case
    {
        int64_t balance;
        int64_t cost;
        bool bought;
        int64_t after;
    };
    // A purchase needs a cost of 0 or more and a balance that covers it. A cost of 0 goes through
    // at 100 but not at -10, since -10 is less than 0. A negative cost is refused, or it would add
    // money; the minimum value is included because negating it overflows.
    const Case cases[] = {
        {100, 100, true, 0},
        {100, 101, false, 100},
        {100, 0, true, 100},
        {100, -5, false, 100},
        {0, std::numeric_limits<int64_t>::min(), false, 0},
        {-10, 0, false, -10},
    };
    BaseBank* bank = BaseBank::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.cost);
        // Set before subscribing, so the override's own announcement is not mistaken for one from
        // the purchase.
        bank->OverrideMoney(c.balance, "gems");
        std::vector<std::tuple<int64_t, std::string, int64_t>> changes;
        auto listener = BaseBank::MoneyValueChanged.Subscribe(
            [&](int64_t total, const std::string& currency, int64_t change)
            { changes.emplace_back(total, currency, change); });

        // CanAfford and Purchase must agree in each case, so a button enabled by the first is not
        // refused by the second.
        EXPECT_EQ(bank->CanAfford(c.cost, "gems"), c.bought);
        EXPECT_EQ(bank->Purchase(c.cost, "upgrade", "gems"), c.bought);
        EXPECT_EQ(bank->Money("gems"), c.after);
        // The negation of the cost sits in this branch alone, so the minimum value, which is
        // refused, is not negated here. A free purchase still announces, with a change of 0.
        if (c.bought)
            EXPECT_EQ(changes,
                      (std::vector<std::tuple<int64_t, std::string, int64_t>>{{c.after, "gems", -c.cost}}));
        else
            EXPECT_TRUE(changes.empty()) << "a refused purchase announces nothing";
        // The listener writes to a vector that ends with this pass of the loop, so it must be gone
        // before the next override announces.
        BaseBank::MoneyValueChanged.Unsubscribe(listener);
    }
    EXPECT_EQ(bank->Money(), 0) << "the default currency was not touched";
}

TEST_F(LocalBankTest, EveryChangeIsDurableAtOnceAndAFreshBankReadsIt)
{
    const std::vector<std::pair<const char*, std::function<void(BaseBank&)>>> changes = {
        {"reward", [](BaseBank& bank) { bank.AddMoney(250, "none", "collect"); }},
        {"purchase", [](BaseBank& bank) { EXPECT_TRUE(bank.Purchase(50, "upgrade")); }},
        {"override", [](BaseBank& bank) { bank.OverrideMoney(120); }},
    };
    // The changes build on one another through the store: 0 + 250 = 250, 250 - 50 = 200, then the
    // override to 120.
    const int64_t expected[] = {250, 200, 120};
    for (size_t i = 0; i < changes.size(); ++i)
    {
        SCOPED_TRACE(changes[i].first);
        changes[i].second(*BaseBank::Instance());
        // A new process over the same preferences: nothing was saved by hand.
        m_services.reset();
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
        std::vector<std::tuple<int64_t, std::string, int64_t>> announced;
        // Subscribed before the bank is added, since the announcement comes while the component is
        // being added.
        auto listener = BaseBank::MoneyValueChanged.Subscribe(
            [&](int64_t total, const std::string& currency, int64_t change)
            { announced.emplace_back(total, currency, change); });
        Engine::GameObject::Create("Bank")->AddComponent<LocalBank>();
        BaseBank::MoneyValueChanged.Unsubscribe(listener);
        EXPECT_EQ(BaseBank::Instance()->Money(), expected[i]);
        EXPECT_EQ(announced, (std::vector<std::tuple<int64_t, std::string, int64_t>>{{expected[i], "", 0}}))
            << "a new bank announces the stored balance";
    }
}

TEST_F(LocalBankTest, AZeroRewardStillAnnouncesAChangeOfZero)
{
    BaseBank* bank = BaseBank::Instance();
    bank->AddMoney(40, "none", "collect");
    std::vector<std::tuple<int64_t, std::string, int64_t>> changes;
    BaseBank::MoneyValueChanged.Subscribe([&](int64_t total, const std::string& currency, int64_t change)
                                          { changes.emplace_back(total, currency, change); });
    bank->AddMoney(0, "none", "collect");
    bank->AddMoney(50, std::nullopt, "collect");
    // The listener was added after the first 40, so the list begins with the zero reward: same
    // total, change 0. Listeners therefore cannot take an announcement to mean that the balance
    // moved.
    EXPECT_EQ(changes, (std::vector<std::tuple<int64_t, std::string, int64_t>>{{40, "", 0}, {90, "", 50}}));
}

TEST_F(LocalBankTest, TracksTheCoinsEarnedSinceTheStageStarted)
{
    BaseBank* bank = BaseBank::Instance();
    bank->AddMoney(1000, "none", "collect");
    EXPECT_EQ(bank->GetMoneyEarned(), 0) << "no snapshot before the first stage";

    // Starting a stage records the current balance of 1000 as the base for what is earned.
    GameplayEvents::SendGameStartedEvent();
    bank->AddMoney(300, "none", "collect");
    EXPECT_TRUE(bank->Purchase(100, "upgrade"));
    bank->AddMoney(7, "none", "collect", "gems");
    // Spending counts against earnings: 1000 + 300 - 100 = 1200, which is 200 above the snapshot.
    EXPECT_EQ(bank->GetMoneyEarned(), 200);
    EXPECT_EQ(bank->GetMoneyEarned("gems"), 0) << "only the default currency has a snapshot";

    GameplayEvents::SendGameStartedEvent();
    EXPECT_EQ(bank->GetMoneyEarned(), 0) << "each stage starts a new snapshot";
    // The second start replaced the snapshot of 1000 with the balance at that moment.
    EXPECT_EQ(bank->MoneyAtStartOfStage().at(""), 1200);

    // A destroyed bank stops listening: the events reach nothing left behind.
    World().DestroyImmediate(bank->GetGameObject());
    GameplayEvents::SendGameStartedEvent();
    BaseBank::SendMoneyValueChanged(5, {}, 5);
    // This test adds no listeners of its own, so counts of 0 show that the bank removed its
    // subscriptions.
    EXPECT_EQ(GameplayEvents::GameStarted.Count(), 0u);
    EXPECT_EQ(BaseBank::MoneyValueChanged.Count(), 0u);
}

using VideoEarningsButtonsTest = Squad::Testing::TestWorld;

TEST_F(VideoEarningsButtonsTest, ButtonsDoNothingUntilConfiguredThenReportTheirType)
{
    auto* buttons = Engine::GameObject::Create("Buttons")->AddComponent<VideoEarningsButtons>();
    buttons->OnCollectPressed(); // no receiver yet: nothing to call

    std::vector<VideoEarningsButtons::ButtonTypePressed> pressed;
    buttons->Config(300, [&](VideoEarningsButtons::ButtonTypePressed type) { pressed.push_back(type); });
    buttons->OnCollectPressed();
    buttons->OnTriplePressed();

    using Type = VideoEarningsButtons::ButtonTypePressed;
    // Two entries, in the order pressed: the press made before Config is not kept and delivered
    // later.
    EXPECT_EQ(pressed, (std::vector<Type>{Type::COLLECT, Type::TRIPLE}));
    EXPECT_EQ(buttons->Amount(), 300);
    // Holds the latest press, so TRIPLE has replaced COLLECT.
    EXPECT_EQ(buttons->RewardPressed(), Type::TRIPLE);
}
} // namespace
