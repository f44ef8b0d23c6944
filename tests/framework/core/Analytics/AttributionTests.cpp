/*
 * Checks the attribution layer from two ends: which named events, with which text parameters, come
 * out when levels, purchases and ads are reported, and how the local service announces its start
 * and passes on callbacks. The fixture subscribes to the static registered event and collects what
 * it raises in m_sent, so the tests compare events as registered, not as delivered.
 * StartAttribution installs a local manager in the Atrium and hands back its events manager.
 * Subscriptions have to exist before that call, since the start is announced during it.
 */
#include "AnalyticsTestSupport.h"

#include "framework/core/Analytics/Attribution/AppsFlyerEvents.h"
#include "framework/core/Analytics/Attribution/AppsFlyerEventsListener.h"
#include "framework/core/Analytics/Attribution/AppsFlyerEventsManager.h"
#include "framework/core/Analytics/Attribution/AttributionAccess.h"
#include "framework/core/Analytics/Attribution/LocalAttributionManager.h"
#include "framework/core/Analytics/DebugProvider.h"
#include "framework/core/Events/GameCoreEvents.h"

using namespace MWAnalytics::Attribution;
using MWCore::Atrium;
using Squad::Testing::AnalyticsTest;

namespace
{

using Parameters = AppsFlyerEvents::Parameters;

class AttributionTest : public AnalyticsTest
{
protected:
    // Subscribing here, before a test starts any service, means m_sent also holds an event raised
    // while the services come up.
    void SetUp() override
    {
        AnalyticsTest::SetUp();
        AppsFlyerEvents::AppsFlyerRegisteredEvent.Subscribe(
            [this](const std::string& name, const Parameters& parameters)
            { m_sent.emplace_back(name, parameters); });
    }

    // The attribution service as the start-up makes it: started at once, locally.
    AppsFlyerEventsManager& StartAttribution()
    {
        // The Atrium takes ownership of the manager, so the tests reach it afterwards through
        // Atrium::Attribution().
        Atrium::Instance().InitialiseAttributionAtrium(std::make_unique<LocalAttributionManager>());
        AppsFlyerEventsManager* events = Atrium::Attribution()->EventsManager();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a reference.
        EXPECT_NE(events, nullptr);
        return *events;
    }

    // Name and parameters in the order raised. It is never cleared automatically within a test, so
    // a test that counts a later step clears it first.
    std::vector<std::pair<std::string, Parameters>> m_sent;
};

TEST_F(AttributionTest, EventsCarryTheirParametersAsText)
{
    // The core analytics manager has to run as well, because the end of this test reads its debug
    // records.
    Start(Def(""));
    AppsFlyerEventsManager& events = StartAttribution();
    events.SendLevelAchievedEvent(3);
    events.SendLevelAchievedEvent(4, 12.5);
    // The third argument marks a restored purchase; quantity, content type and currency follow it.
    events.SendPurchaseEvent("gems_10", 0.99, false, 2, "consumable", "EUR");
    events.SendPurchaseEvent("no_ads", 2.49, false, 1, "", "USD");
    events.SendPurchaseEvent("gems_10", 0.99, true, 2, "consumable", "EUR"); // restored: not reported
    events.SendAdClickedEvent(std::string(AppsFlyerEventsManager::REWARD_TYPE_NAME));
    events.SendAdViewedEvent(std::string(AppsFlyerEventsManager::INTERSTITIAL_TYPE_NAME));

    // Numbers become text: the score 12.5 turns into "12.50000000", with eight decimals, while
    // levels and quantities stay whole. Revenue is the price as passed, not multiplied by
    // quantity: 0.99 with quantity 2 stays "0.99000000". The empty content type of no_ads leaves
    // its key out altogether. Ad events carry USD although the calls name no currency. The
    // restored purchase has no entry, so six events remain from seven calls.
    const std::vector<std::pair<std::string, Parameters>> expected = {
        {"af_level_achieved", {{"af_level", "3"}}},
        {"af_level_achieved", {{"af_level", "4"}, {"af_score", "12.50000000"}}},
        {"af_purchase",
         {{"af_content_id", "gems_10"},
          {"af_revenue", "0.99000000"},
          {"af_currency", "EUR"},
          {"af_quantity", "2"},
          {"af_content_type", "consumable"}}},
        {"af_purchase",
         {{"af_content_id", "no_ads"},
          {"af_revenue", "2.49000000"},
          {"af_currency", "USD"},
          {"af_quantity", "1"}}},
        {"af_ad_click", {{"af_adrev_ad_type", "reward"}, {"af_currency", "USD"}}},
        {"af_ad_view", {{"af_adrev_ad_type", "interstitial"}, {"af_currency", "USD"}}},
    };
    EXPECT_EQ(m_sent, expected);
    // The registered event fires even though this answer is false, which is why m_sent can be
    // filled with nothing going out.
    EXPECT_FALSE(events.ShouldSendEvent("af_purchase")) << "nothing is delivered";

    // Each purchase also adds the core's purchase-complete record.
    int32_t purchases = 0;
    // Counting by name keeps other records from disturbing the result. Three purchase calls give
    // 2, since the restored one adds no record here either.
    for (const auto& record : Manager()->Debug()->Records())
        purchases += record.EventName() == "purchase_complete" ? 1 : 0;
    EXPECT_EQ(purchases, 2);
}

// Completing the last stage of level 0 reports level 0 as achieved: the progress manager has
// moved on to level 1 when it raises the event.
TEST_F(AttributionTest, ACompletedLevelIsReportedAsTheLevelJustLeft)
{
    Start(Def(""));
    StartAttribution();
    // Stage 2 is the last of three counted from 0, so a single completion ends the level.
    m_services->Progress().OverrideStage(2);
    EXPECT_TRUE(m_services->Progress().CompleteStage(3, 0, -1));
    // Fatal on a wrong size, because the next line indexes the first entry.
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0], (std::pair<std::string, Parameters>{"af_level_achieved", {{"af_level", "0"}}}));

    // A manager that is gone hears no more completions.
    m_sent.clear();
    {
        // A second manager listens from its construction until the end of this block, so one
        // completion is reported twice, once by each manager.
        AppsFlyerEventsManager second;
        MWGameCore::Events::GameCoreEvents::SendLevelCompletedEvent();
        EXPECT_EQ(m_sent.size(), 2u);
    }
    // Cleared again so that the count below covers only the completion raised after the second
    // manager's destruction; the one left is the manager made by StartAttribution.
    m_sent.clear();
    MWGameCore::Events::GameCoreEvents::SendLevelCompletedEvent();
    EXPECT_EQ(m_sent.size(), 1u);
}

TEST_F(AttributionTest, TheLocalServiceStartsAtOnceAndTheListenerHearsIt)
{
    std::vector<int32_t> starts;
    IAttributionManager* reporter = nullptr;
    // Subscribed before StartAttribution, because the local manager reports its start inside that
    // call and a later subscriber would miss it.
    AppsFlyerEventsListener::OnAppsFlyerStartedEvent.Subscribe(
        [&](IAttributionManager* sender, const AttributionRequestResponse& response)
        {
            reporter = sender;
            starts.push_back(response.statusCode);
        });
    StartAttribution();
    // Exactly one entry: the start was announced once, with status 200, and no frame had to pass.
    EXPECT_EQ(starts, (std::vector<int32_t>{200}));
    EXPECT_EQ(reporter, Atrium::Attribution()->Manager());
    EXPECT_TRUE(Atrium::Attribution()->Manager()->IsStarted());
    EXPECT_EQ(Atrium::Attribution()->GetAttributionID(), "");
    Atrium::Attribution()->Manager()->Start(); // once only
    EXPECT_EQ(starts.size(), 1u);

    AppsFlyerEventsListener* listener = AppsFlyerEventsListener::Instance();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GetGameObject()->Name(), "AppsFlyerConversionDataListener");
    std::vector<std::string> heard;
    // Each handler adds its own prefix, so a callback wired to the wrong event shows up in the
    // comparison as a wrong prefix, not just as a wrong count.
    AppsFlyerEventsListener::OnConversionDataSuccessEvent.Subscribe([&](const std::string& s)
                                                                    { heard.push_back("ok:" + s); });
    AppsFlyerEventsListener::OnConversionDataFailEvent.Subscribe([&](const std::string& s)
                                                                 { heard.push_back("fail:" + s); });
    AppsFlyerEventsListener::OnAppOpenAttributionSuccessEvent.Subscribe([&](const std::string& s)
                                                                        { heard.push_back("open:" + s); });
    AppsFlyerEventsListener::OnAppOpenAttributionFailEvent.Subscribe([&](const std::string& s)
                                                                     { heard.push_back("openfail:" + s); });
    AppsFlyerEventsListener::OnOpenStoreLinkGenerated.Subscribe([&](const std::string& s)
                                                                { heard.push_back("link:" + s); });
    listener->onConversionDataSuccess("a");
    listener->onConversionDataFail("b");
    listener->onAppOpenAttribution("c");
    listener->onAppOpenAttributionFailure("d");
    listener->onOpenStoreLinkGenerated("e");
    // The two invite-link callbacks raise none of the five events subscribed above, so the
    // expected list ends at "link:e".
    listener->onInviteLinkGenerated("f");
    listener->onInviteLinkGeneratedFailure("g");
    EXPECT_EQ(heard, (std::vector<std::string>{"ok:a", "fail:b", "open:c", "openfail:d", "link:e"}));

    // Comparing pointers shows that the existing listener stays in place and is not replaced by a
    // new one.
    AppsFlyerEventsListener::Initialise(); // one listener only
    EXPECT_EQ(AppsFlyerEventsListener::Instance(), listener);
}

} // namespace
