/*
 * Checks that an analytics object opens an event in the manager when made, fills in its parameters
 * and hands it over when closed, after which the debug provider's records show what was sent. The
 * services must be started before the object is made; without them it holds no key and its calls
 * have no effect. The game component's registration by name and its frame rate constant are
 * checked as well.
 */
#include "framework/core/Analytics/AnalyticsTestSupport.h"

#include "framework/core/Analytics/DebugProvider.h"
#include "game/Analytics/Analytics.h"
#include "game/Analytics/GameAnalyticsComponents.h"
#include "game/Analytics/ShopCosmeticAnalytics.h"
#include "platform/assets/ComponentRegistry.h"

using MWAnalytics::Analytics::BaseSchema;
using MWCore::Utils::JsonObject;
using MWCore::Utils::JsonValue;
using Squad::Testing::AnalyticsTest;

namespace
{

// "shop_cosmetic" is opened under a key when made and sent when closed, with the purchase and
// the player's position; once closed the object sets nothing more.
TEST_F(AnalyticsTest, AShopCosmeticRecordCarriesThePurchaseAndIsSentWhenClosed)
{
    Start(Def(""));
    // Level 6 and stage 1 are set first because the record is expected to carry them.
    m_services->Progress().OverrideLevel(6);
    m_services->Progress().OverrideStage(1);
    // The item comes before its type here, but the type goes out as string 0 and the item as
    // string 1.
    ShopCosmeticAnalytics record("hat_red", "hat", 250, 750, true, false);
    // 0 is a valid key; -1 is the one that means no open event.
    EXPECT_EQ(record.Key(), 0);
    EXPECT_EQ(Manager()->OpenEventCount(), 1u);
    EXPECT_TRUE(Manager()->Debug()->Records().empty()) << "open until closed";

    record.Close();
    EXPECT_EQ(record.Key(), -1);
    record.AddIntParam(4, 1); // closed: nothing is opened again
    EXPECT_EQ(Manager()->OpenEventCount(), 0u);

    ASSERT_EQ(Manager()->Debug()->Records().size(), 1u);
    const BaseSchema& sent = Manager()->Debug()->Records().front();
    EXPECT_EQ(sent.EventName(), "shop_cosmetic");
    // Level and stage each appear twice, as generic ints 2 and 3 and under their own names.
    const std::pair<const char*, JsonValue> expected[] = {
        {"generic_string_0", JsonValue("hat")}, {"generic_string_1", JsonValue("hat_red")},
        {"generic_bool_0", JsonValue(true)},    {"generic_bool_1", JsonValue(false)},
        {"generic_int_0", JsonValue(250)},      {"generic_int_1", JsonValue(750)},
        {"generic_int_2", JsonValue(6)},        {"generic_int_3", JsonValue(1)},
        {"game_level_value", JsonValue(6)},     {"game_stage_value", JsonValue(1)},
    };
    for (const auto& [key, value] : expected)
    {
        ASSERT_NE(sent.FindValue(key), nullptr) << key;
        EXPECT_EQ(*sent.FindValue(key), value) << key;
    }
    // Index 4 is the parameter added after closing, so it must be absent.
    EXPECT_EQ(sent.FindValue("generic_int_4"), nullptr);
}

// Without analytics the object is inert.
TEST_F(AnalyticsTest, WithoutAnalyticsAnAnalyticsObjectDoesNothing)
{
    // Start() is not called here. The last two calls have no checks of their own: they only have
    // to return.
    AnalyticsObjectBase object("upgrades");
    EXPECT_EQ(object.Key(), -1);
    EXPECT_EQ(object.GetGenericEvent(), nullptr);
    object.AddStringParam(0, "x");
    object.Close();
}

TEST_F(AnalyticsTest, TheAnalyticsComponentIsRegistered)
{
    RegisterGameAnalyticsComponents();
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find("Analytics");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(Analytics::TARGET_FRAME_RATE, 60);
}

} // namespace
