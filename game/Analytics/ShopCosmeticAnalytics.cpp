/*
 * Fills the whole record during construction: the base constructor opens it first, since the
 * setters need its key, and it stays open afterwards. Indices count separately for each type, so 0
 * names a string, a bool and an int.
 */
#include "game/Analytics/ShopCosmeticAnalytics.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/GameCoreAccess.h"

ShopCosmeticAnalytics::ShopCosmeticAnalytics(const std::string& customisationId,
                                             const std::string& customisationType, int32_t cost,
                                             int32_t remainingBalance, bool isRvPurchase, bool isRandomUnlock)
    : AnalyticsObjectBase(std::string(EVENT_NAME))
{
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    AddStringParam(0, customisationType);
    AddStringParam(1, customisationId);
    AddBoolParam(0, isRvPurchase);
    AddBoolParam(1, isRandomUnlock);
    AddIntParam(0, cost);
    AddIntParam(1, remainingBalance);
    // Without the game core, level and stage are recorded as 0.
    AddIntParam(2, gameCore ? gameCore->ProgressManager()->GetCurrentLevel() : 0);
    AddIntParam(3, gameCore ? gameCore->ProgressManager()->GetCurrentStage() : 0);
}
