#pragma once
// Builds the events of the mobile attribution service: level achieved, purchase, advertisement
// clicked and viewed. Each is handed to SendAppsFlyerEvent, which raises
// AppsFlyerEvents::AppsFlyerRegisteredEvent with it and delivers nothing: no attribution service
// is linked into this system (ShouldSendEvent is false for every event).
//
// Made by the attribution provider once the service has started; from then on every completed
// level is reported as achieved (the subscription ends with the manager).

#include "framework/core/Analytics/Attribution/AppsFlyerEvents.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MWAnalytics::Attribution
{

class AppsFlyerEventsManager
{
public:
    using Parameters = AppsFlyerEvents::Parameters;

    static constexpr std::string_view INTERSTITIAL_TYPE_NAME = "interstitial";
    static constexpr std::string_view REWARD_TYPE_NAME = "reward";
    static constexpr std::string_view APPSFLYER_AD_TYPE_PARAM = "af_adrev_ad_type";
    static constexpr std::string_view APPSFLYER_AD_CLICK_EVENT = "af_ad_click";
    static constexpr std::string_view APPSFLYER_AD_VIEW_EVENT = "af_ad_view";

    static constexpr std::string_view LEVEL_ACHIEVED_EVENT = "af_level_achieved";
    static constexpr std::string_view PURCHASE_EVENT = "af_purchase";
    static constexpr std::string_view LEVEL_PARAM = "af_level";
    static constexpr std::string_view SCORE_PARAM = "af_score";
    static constexpr std::string_view CONTENT_ID_PARAM = "af_content_id";
    static constexpr std::string_view REVENUE_PARAM = "af_revenue";
    static constexpr std::string_view CURRENCY_PARAM = "af_currency";
    static constexpr std::string_view QUANTITY_PARAM = "af_quantity";
    static constexpr std::string_view CONTENT_TYPE_PARAM = "af_content_type";
    static constexpr std::string_view AD_CURRENCY = "USD";

    // Subscribes HandleLevelAchievedEvent to GameCoreEvents::LevelCompleted.
    AppsFlyerEventsManager();
    ~AppsFlyerEventsManager();
    AppsFlyerEventsManager(const AppsFlyerEventsManager&) = delete;
    AppsFlyerEventsManager& operator=(const AppsFlyerEventsManager&) = delete;

    // Restorations are not reported. Also adds the core's purchase-complete analytics record.
    void SendPurchaseEvent(const std::string& productId, double price, bool isRestored, int32_t quantity,
                           const std::string& productCategory, const std::string& currencyCode);
    void SendLevelAchievedEvent(int32_t level, std::optional<double> score = std::nullopt);
    // The level just completed: the progress manager has already moved on when it raises the
    // event, so that is the current level less one.
    void HandleLevelAchievedEvent();
    void SendAdClickedEvent(const std::string& adType);
    void SendAdViewedEvent(const std::string& adType);
    void SendAppsFlyerEvent(const std::string& eventName, const Parameters& parameters);
    bool ShouldSendEvent(const std::string& eventName) const;

    // The parameter maps of the events, as they are handed over.
    static Parameters LevelAchievedParameters(int32_t level, std::optional<double> score);
    static Parameters PurchaseParameters(const std::string& productId, double price, int32_t quantity,
                                         const std::string& productCategory, const std::string& currencyCode);
    static Parameters AdParameters(const std::string& adType);
};

} // namespace MWAnalytics::Attribution
