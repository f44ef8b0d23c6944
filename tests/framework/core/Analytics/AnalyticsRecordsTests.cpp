/*
 * Checks what records contain, from single parameters up to whole upload bodies. The first tests
 * look at parameter names and number formats on their own, the next compares the full text of one
 * record, and the last sends a series of records through the access, the manager and the upload
 * provider to a loopback server and takes the body apart again. Records pick up their common
 * members from the running manager, and a GenericEvent its level and stage from the game's
 * progress, so both must be in place before a record is made. The clock moves only when a test
 * moves it, which makes the timestamps exact.
 */
#include "AnalyticsTestSupport.h"

#include "framework/core/Analytics/DebugProvider.h"
#include "framework/core/Analytics/GameLevelProgressSchema.h"
#include "framework/core/Analytics/GenericEvent.h"
#include "framework/core/Analytics/Md5.h"
#include "framework/core/Analytics/PlayerInstallSchema.h"
#include "framework/core/Analytics/PlayerInteractionSchema.h"
#include "framework/core/Analytics/PurchaseCompleteSchema.h"
#include "framework/core/Analytics/RewardAdOfferedSchema.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/SaveData/Buckets/BucketCore.h"
#include "platform/net/UrlEncoding.h"

#include <cmath>
#include <limits>

using namespace MWAnalytics::Analytics;
using MWCore::Utils::JsonObject;
using MWCore::Utils::JsonValue;
using Squad::Testing::AnalyticsTest;
using Squad::Testing::TextMember;

namespace
{

using Action = PlayerInteractionSchema::InteractionAction;
using ProgressState = GameLevelProgressSchema::ProgressState;

// Text that is not a JSON object fails the test but still returns an empty object: the function
// has a return value, so it cannot use an ASSERT, which leaves by a plain return.
JsonObject ObjectOf(const std::string& text)
{
    std::optional<JsonValue> value = MWCore::Utils::JsonReader(text).Read();
    EXPECT_TRUE(value && value->AsObject()) << text;
    return value && value->AsObject() ? *value->AsObject() : JsonObject();
}

// "generic_" + type + "_" + index, the index 0 to 4; any other kind is "unkown" (as the
// receiving side spells it) and any other index sets nothing.
TEST(GenericEventTest, ParametersAreNamedByTypeAndIndex)
{
    GenericEvent event("g");
    event.SetBoolParam(0, true);
    event.SetIntParam(4, 7);
    event.SetFloatParam(2, 1.5f);
    // JSON has no way to write NaN, so this one is stored as 0.0.
    event.SetFloatParam(3, std::numeric_limits<float>::quiet_NaN());
    event.SetStringParam(1, "s");
    // The name follows the setter and not the value: an integer passed through SetParam is still
    // named "unkown".
    event.SetParam(0, JsonValue(int64_t{5}));
    // The nearest indexes on either side of the range 0 to 4.
    for (const int32_t index : {-1, 5})
    {
        event.SetIntParam(index, 1);
        event.SetStringParam(index, "x");
    }
    const std::pair<const char*, JsonValue> expected[] = {
        {"game_level_value", JsonValue(0)},   {"game_stage_value", JsonValue(0)}, // no progress: 0
        {"generic_bool_0", JsonValue(true)},  {"generic_int_4", JsonValue(7)},
        {"generic_float_2", JsonValue(1.5f)}, {"generic_float_3", JsonValue(0.0f)}, // kept readable
        {"generic_string_1", JsonValue("s")}, {"generic_unkown_0", JsonValue(int64_t{5})},
    };
    // Level, stage and the six valid parameters make 8. The lookups below would not notice a
    // surplus key, so the size is what shows that the four calls with index -1 or 5 added nothing.
    ASSERT_EQ(event.DataDict().Size(), std::size(expected));
    for (const auto& [key, value] : expected)
    {
        ASSERT_NE(event.FindValue(key), nullptr) << key;
        EXPECT_EQ(*event.FindValue(key), value) << key;
    }
    EXPECT_EQ(event.EventName(), "g");
    event.SetEventName("h");
    EXPECT_EQ(event.EventName(), "h");
}

// The text never switches to an exponent, so a million is written out in full. Infinity and NaN
// have no digits to write and become zero.
TEST(PurchaseCompleteSchemaTest, AmountsAreFixedPointTextWithEightDecimals)
{
    const std::pair<double, const char*> cases[] = {
        {0.99, "0.99000000"},         {1000000.0, "1000000.00000000"},
        {-2.5, "-2.50000000"},        {std::numeric_limits<double>::infinity(), "0.00000000"},
        {std::nan(""), "0.00000000"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(PurchaseCompleteSchema::FormatF8(value), text) << value;
}

// The exact text of one record: the parameters in the order they were set, the common ones
// first, then the two set when it is prepared for sending; ", " between members, 64-bit
// values as decimal text, the fractional timezone offset as a number.
TEST_F(AnalyticsTest, ARecordTravelsAsCompactJsonOfItsParametersThenSubmittedAndType)
{
    // The manager must be running before the record is made: the record never passes through
    // AddEvent here, yet carries the created time and the IDs.
    AnalyticsManager& manager = Start();
    const GameLevelProgressSchema record(0, 2, ProgressState::COMPLETE);
    const std::string expected =
        std::string("{") + R"("event_info_created":"1700000000000", )" +
        R"("event_info_timezone_offset":5.5, "app_session_id":"7", )" + R"("game_session_id":")" +
        manager.GameSessionID() + R"(", )" +
        R"("game_device_version":"0.0.1.0", "game_info_id":"com.test.squad", )" + R"("game_vendor_id":")" +
        manager.VendorID() + R"(", )" +
        R"("game_level_value":0, "game_stage_value":2, "game_stage_context":"complete", )" +
        R"("event_info_submitted":"1700000000250", "event_info_type":"game_level_progress"})";
    // Submitting 250 ms after creation tells the two stamps apart: created ends in 000, submitted
    // in 250.
    EXPECT_EQ(FirehoseProvider::RecordText(record, START_MS + 250), expected);
}

// Every record kind of the game and of the core, sent in one body (held back while suspending,
// then flushed), each checked member by member after form-decoding and splitting the body.
TEST_F(AnalyticsTest, EveryRecordKindCarriesItsKeysAndTheCommonOnes)
{
    AnalyticsManagerDef def = Def(m_server.Url("/collect"));
    Engine::DeviceInfo device;
    device.platform = "linux";
    device.os = "Linux 6.1.0";
    device.model = "desktop";
    device.processorType = "x86_64";
    device.country = "NZ";
    device.deviceType = "DESKTOP";
    device.systemMemoryMB = 16000;
    device.screenWidth = 1920;
    device.screenHeight = 1080;
    device.screenDpi = 96.0f;
    device.screenSizeInches = 22.5f;
    def.deviceInfo = device;
    def.segmentIds = {"s1", "s2"};
    def.attributionId = [] { return std::string("af-123"); };
    def.sessionGameplayTimeMs = [] { return int64_t{1500}; };
    def.sessionAdWatchedTimeMs = [] { return int64_t{0}; };
    m_installAlreadySent = false;
    // Created here and not left to Start, because the level, the stage and the notification count
    // have to be set before records read them. Start finds m_services filled and uses it as it is.
    m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
    m_services->Progress().OverrideLevel(4);
    m_services->Progress().OverrideStage(2);
    // Comes back as "app_action_value":3 in the STARTED record at the very end.
    MWCore::Atrium::Core()->SetInt(MWCore::SaveData::BucketCore::PUSH_NOTIFICATION_COUNT, 3);

    // The install record is sent as the manager starts: held back with the rest.
    def.settings.endpoint = m_server.Url("/collect");
    Start(def);
    AnalyticsManager& manager = *Manager();
    // Lets the install record's request finish before the provider is suspended. Otherwise it
    // would depend on timing which records share a body, and the count of two uploads below would
    // not hold.
    ASSERT_TRUE(UploadsSettle());
    ASSERT_EQ(m_server.RequestCount(), 1u) << "the install record went on its own";
    manager.OnSuspend(true);

    MWCore::AnalyticsAccess& access = *Access();
    access.AddEvent(GameLevelProgressSchema(0, 2, ProgressState::COMPLETE));
    access.AddEvent(GameLevelProgressSchema(1, 0, ProgressState::START));
    access.AddEvent(GameLevelProgressSchema(1, 0, ProgressState::FAIL));
    // The three interactions put a bool, a 64-bit number and a text into the same member. The
    // number is expected back as the string "12345678901234", the bool as a bare true.
    access.AddEvent(PlayerInteractionSchema("Audio Music", Action::TOGGLED, true));
    access.AddEvent(
        PlayerInteractionSchema("reward_offline_earnings", Action::COLLECT, int64_t{12345678901234}));
    access.AddEvent(PlayerInteractionSchema("Haptics", Action::NONE, "off"));
    GenericEvent upgrade("upgrades");
    upgrade.SetStringParam(0, "Speed");
    upgrade.SetStringParam(1, "Speed");
    upgrade.SetBoolParam(0, false);
    upgrade.SetIntParam(0, 2);
    upgrade.SetIntParam(1, 100);
    upgrade.SetIntParam(2, 50);
    upgrade.SetIntParam(5, 99); // out of range: sets nothing
    // Closing sends the record at once, so it takes its place in the order here and does not wait
    // for the pause.
    access.CloseEventWithKey<GenericEvent>(access.AddEventWithKey(std::move(upgrade)));
    GenericEvent offer("in_game_rv_offered");
    // Travels as the member event_join_id. It is separate from the number under which the access
    // keeps the record open.
    offer.SetUniqueKeyForJoin("in_game_rv_offered");
    offer.SetStringParam(0, "coins");
    offer.SetStringParam(1, "end_screen");
    offer.SetBoolParam(0, true);
    offer.SetFloatParam(1, 0.5f);
    access.CloseEventWithKey<GenericEvent>(access.AddEventWithKey(std::move(offer)));
    access.AddEvent(PurchaseCompleteSchema("gems_10", 0.99, 1, "consumable", "EUR"));
    manager.SendPlayerCreatedEvent();
    // The first call opens the record and the second joins it, so a single record with the count 2
    // is sent. It keeps its created time of START_MS although the pause submits it at START_MS +
    // 5000, which is why its row below has a submitted time of its own.
    access.GetOrJoinEvent<RewardAdOfferedSchema>()->OfferedCount += 1;
    access.GetOrJoinEvent<RewardAdOfferedSchema>()->OfferedCount += 1;
    m_nowMs += 5000;
    manager.OnPause(true); // ENDED, then the open offer count
    m_nowMs += 1000;
    manager.OnPause(false); // STARTED (same session: within 120 s)
    // Releases what has been held since OnSuspend(true), all in one request.
    access.FlushSession();
    ASSERT_TRUE(UploadsSettle());

    const std::vector<std::vector<JsonObject>> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    struct Expected
    {
        const char* eventName;
        const char* members; // compact JSON of the record's own members
        int64_t createdMs;
        int64_t submittedMs = 0; // 0: when created
    };
    const std::string platform = Engine::DeviceInfo::PlatformName();
    const std::string install = R"({"game_device_platform":")" + platform + R"("})";
    // In the order of sending, since the loop pairs row i with record i: a record added above
    // needs its row at the same position.
    const std::vector<Expected> expected = {
        {"game_level_progress",
         R"({"game_level_value":0, "game_stage_value":2, "game_stage_context":"complete"})", START_MS},
        {"game_level_progress",
         R"({"game_level_value":1, "game_stage_value":0, "game_stage_context":"start"})", START_MS},
        {"game_level_progress",
         R"({"game_level_value":1, "game_stage_value":0, "game_stage_context":"fail"})", START_MS},
        {"player_interaction",
         R"({"app_action_context":"Audio Music", "app_action_type":"TOGGLED", "app_action_value":true})",
         START_MS},
        {"player_interaction",
         R"({"app_action_context":"reward_offline_earnings", "app_action_type":"COLLECT", "app_action_value":"12345678901234"})",
         START_MS},
        {"player_interaction",
         R"({"app_action_context":"Haptics", "app_action_type":"NONE", "app_action_value":"off"})", START_MS},
        {"upgrades",
         R"({"game_level_value":4, "game_stage_value":2, "generic_string_0":"Speed", "generic_string_1":"Speed", "generic_bool_0":false, "generic_int_0":2, "generic_int_1":100, "generic_int_2":50})",
         START_MS},
        {"in_game_rv_offered",
         R"({"game_level_value":4, "game_stage_value":2, "generic_string_0":"coins", "generic_string_1":"end_screen", "generic_bool_0":true, "generic_float_1":0.5, "event_join_id":"in_game_rv_offered"})",
         START_MS},
        {"purchase_complete",
         R"({"app_purchase_product_id":"gems_10", "app_purchase_price":"0.99000000", "app_purchase_currency":"EUR", "app_purchase_quantity":1, "app_purchase_category":"consumable"})",
         START_MS},
        {"player_created",
         R"({"game_device_country":"NZ", "game_device_model":"desktop", "game_device_os":"Linux 6.1.0", "game_device_platform":"linux", "game_device_processor_type":"x86_64", "game_device_screen_dpi":96, "game_device_screen_height":1080, "game_device_screen_width":1920, "game_device_screen_size":22.5, "game_device_system_memory":16000, "game_device_type":"DESKTOP", "game_segment_id":"s1,s2", "game_appsflyer_id":"af-123"})",
         START_MS},
        {"app_session", R"({"app_action_context":"ENDED", "app_play_time":"1500", "app_ad_time":"0"})",
         START_MS + 5000},
        {"ad_reward_offered", R"({"app_ad_value":2})", START_MS, START_MS + 5000}, // sent when closed
        {"app_session", R"({"app_action_context":"STARTED", "app_action_value":3})", START_MS + 6000},
    };

    ASSERT_EQ(uploads[0].size(), 1u);
    EXPECT_EQ(TextMember(uploads[0][0], "event_info_type"), "player_install");
    // The install record names the platform the test runs on, while player_created takes "linux"
    // from the DeviceInfo set above, so the two may differ.
    EXPECT_EQ(*uploads[0][0].Find("game_device_platform"), JsonValue(platform));

    const std::vector<JsonObject>& records = uploads[1];
    // Ends the test on a mismatch, as the loop would otherwise read past the shorter list.
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(std::to_string(i) + ": " + expected[i].eventName);
        const JsonObject& record = records[i];
        // Both sides are parsed and compared by key, so the order of members does not matter in
        // this test.
        const JsonObject own = ObjectOf(expected[i].members);
        for (const auto& [key, value] : own)
        {
            const JsonValue* actual = record.Find(key);
            ASSERT_NE(actual, nullptr) << key;
            EXPECT_EQ(*actual, value) << key;
        }
        // The common members, and nothing else.
        EXPECT_EQ(TextMember(record, "event_info_type"), expected[i].eventName);
        EXPECT_EQ(TextMember(record, "event_info_created"), std::to_string(expected[i].createdMs));
        EXPECT_EQ(TextMember(record, "event_info_submitted"),
                  std::to_string(expected[i].submittedMs ? expected[i].submittedMs : expected[i].createdMs));
        // 5.5 has an exact binary form, so the number read back from text equals the float it was
        // written from.
        EXPECT_EQ(*record.Find("event_info_timezone_offset"), JsonValue(TIMEZONE_HOURS));
        EXPECT_EQ(TextMember(record, "app_session_id"), "7");
        // The resume came 1000 ms after the pause and kept the session, so records from before and
        // after it all match the manager's present ID.
        EXPECT_EQ(TextMember(record, "game_session_id"), manager.GameSessionID());
        EXPECT_EQ(TextMember(record, "game_device_version"), "0.0.1.0");
        EXPECT_EQ(TextMember(record, "game_info_id"), "com.test.squad");
        EXPECT_EQ(TextMember(record, "game_vendor_id"), manager.VendorID());
        // The nine are type, created, submitted, timezone offset, the two session IDs, version,
        // bundle ID and vendor ID. A game_level_progress record has 3 members of its own and so 12
        // in all; a surplus member fails here.
        EXPECT_EQ(record.Size(), own.Size() + 9);
    }

    // The body is the form-encoding of the texts back to back, with nothing between them.
    const std::string body = m_server.Requests()[1].body;
    // A broken escape gives empty text, which cannot encode back to the body, so the next check
    // fails.
    const std::string text = Squad::Testing::FormDecode(body).value_or("");
    // Encoding again catches what FormDecode lets through, such as a character that should have
    // been escaped but was not.
    EXPECT_EQ(Engine::UrlEncoding::FormEncodeComponent(text), body);
    // Searching backwards from position 0 can match only at the very start of the body, which has
    // to open with the first record's created time.
    EXPECT_EQ(body.rfind("%7B%22event_info_created%22%3A%22", 0), 0u) << body.substr(0, 40);
    EXPECT_NE(text.find(R"("event_info_type":"game_level_progress"}{"event_info_created")"),
              std::string::npos);
    EXPECT_EQ(m_server.Requests()[1].headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(m_server.Requests()[1].method, "POST");
}

} // namespace
