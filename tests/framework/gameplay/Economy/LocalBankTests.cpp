#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/Economy/VideoEarningsButtons.h"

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
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
        Engine::GameObject::Create("Bank")->AddComponent<LocalBank>();
    }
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
    bank->AddMoney(-30, "none", "collect");

    EXPECT_EQ(bank->Money(), 270);
    EXPECT_EQ(bank->Money("gems"), 5);
    EXPECT_EQ(Stored(""), 270);
    EXPECT_EQ(Stored("gems"), 5);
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
    EXPECT_EQ(bank->Money(), std::numeric_limits<int64_t>::max());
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
    EXPECT_EQ(pressed, (std::vector<Type>{Type::COLLECT, Type::TRIPLE}));
    EXPECT_EQ(buttons->Amount(), 300);
    EXPECT_EQ(buttons->RewardPressed(), Type::TRIPLE);
}
} // namespace
