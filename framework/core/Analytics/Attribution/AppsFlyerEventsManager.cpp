/*
 * Builds each attribution event as a name and a map of text values, and passes them all through
 * SendAppsFlyerEvent. The LevelCompleted subscription, held from constructor to destructor, drives
 * HandleLevelAchievedEvent, which works out the level and calls SendLevelAchievedEvent; the other
 * events start from a direct call. A purchase takes a second path as well, into the core's
 * analytics.
 */
#include "framework/core/Analytics/Attribution/AppsFlyerEventsManager.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/PurchaseCompleteSchema.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/Events/GameCoreEvents.h"

namespace MWAnalytics::Attribution
{

using MWGameCore::Events::GameCoreEvents;

AppsFlyerEventsManager::AppsFlyerEventsManager()
{
    // Registers this object's address, so the manager must stay where it is until the destructor
    // unsubscribes it.
    GameCoreEvents::LevelCompleted.Subscribe(this, &AppsFlyerEventsManager::HandleLevelAchievedEvent);
}

AppsFlyerEventsManager::~AppsFlyerEventsManager()
{
    // The event outlives the manager: a delivery after this would reach freed memory.
    GameCoreEvents::LevelCompleted.Unsubscribe(this, &AppsFlyerEventsManager::HandleLevelAchievedEvent);
}

AppsFlyerEventsManager::Parameters
AppsFlyerEventsManager::LevelAchievedParameters(int32_t level, std::optional<double> score)
{
    Parameters parameters{{std::string(LEVEL_PARAM), std::to_string(level)}};
    // Tests for presence, not value: a score of 0 is sent, while a missing one leaves the key out,
    // so level 7 alone gives just af_level = 7.
    if (score)
        parameters.emplace(SCORE_PARAM, Analytics::PurchaseCompleteSchema::FormatF8(*score));
    return parameters;
}

AppsFlyerEventsManager::Parameters
AppsFlyerEventsManager::PurchaseParameters(const std::string& productId, double price, int32_t quantity,
                                           const std::string& productCategory,
                                           const std::string& currencyCode)
{
    // Revenue carries the price as passed, not multiplied by the quantity: a price of 4.99 with
    // quantity 3 gives the formatted 4.99 and "3" as separate entries.
    Parameters parameters{
        {std::string(CONTENT_ID_PARAM), productId},
        {std::string(REVENUE_PARAM), Analytics::PurchaseCompleteSchema::FormatF8(price)},
        {std::string(CURRENCY_PARAM), currencyCode},
        {std::string(QUANTITY_PARAM), std::to_string(quantity)},
    };
    // A purchase without a category has no af_content_type key, rather than an empty value.
    if (!productCategory.empty())
        parameters.emplace(CONTENT_TYPE_PARAM, productCategory);
    return parameters;
}

AppsFlyerEventsManager::Parameters AppsFlyerEventsManager::AdParameters(const std::string& adType)
{
    // The currency is fixed, and no amount goes with it.
    return {{std::string(APPSFLYER_AD_TYPE_PARAM), adType},
            {std::string(CURRENCY_PARAM), std::string(AD_CURRENCY)}};
}

void AppsFlyerEventsManager::SendPurchaseEvent(const std::string& productId, double price, bool isRestored,
                                               int32_t quantity, const std::string& productCategory,
                                               const std::string& currencyCode)
{
    // Leaves before both paths, so a restoration adds no analytics record either.
    if (isRestored)
        return;
    SendAppsFlyerEvent(std::string(PURCHASE_EVENT),
                       PurchaseParameters(productId, price, quantity, productCategory, currencyCode));
    // Without an analytics access only the record is skipped; the attribution event above has
    // already been raised.
    if (MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics())
        analytics->AddEvent(
            Analytics::PurchaseCompleteSchema(productId, price, quantity, productCategory, currencyCode));
}

void AppsFlyerEventsManager::SendLevelAchievedEvent(int32_t level, std::optional<double> score)
{
    SendAppsFlyerEvent(std::string(LEVEL_ACHIEVED_EVENT), LevelAchievedParameters(level, score));
}

void AppsFlyerEventsManager::HandleLevelAchievedEvent()
{
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    // With a current level of 8, the level reported is 7.
    const int32_t level = gameCore ? gameCore->ProgressManager()->GetCurrentLevel() : 0;
    SendLevelAchievedEvent(level - 1);
}

void AppsFlyerEventsManager::SendAdClickedEvent(const std::string& adType)
{
    SendAppsFlyerEvent(std::string(APPSFLYER_AD_CLICK_EVENT), AdParameters(adType));
}

void AppsFlyerEventsManager::SendAdViewedEvent(const std::string& adType)
{
    SendAppsFlyerEvent(std::string(APPSFLYER_AD_VIEW_EVENT), AdParameters(adType));
}

void AppsFlyerEventsManager::SendAppsFlyerEvent(const std::string& eventName, const Parameters& parameters)
{
    // Listeners see the event; no attribution service is linked into this system to deliver it
    // (which is why ShouldSendEvent is false for every event).
    AppsFlyerEvents::SendAppsFlyerRegisteredEvent(eventName, parameters);
}

bool AppsFlyerEventsManager::ShouldSendEvent(const std::string& /*eventName*/) const
{
    return false;
}

} // namespace MWAnalytics::Attribution
