/*
 * Ties the name "Analytics" to its class in the component registry.
 */
#include "game/Analytics/GameAnalyticsComponents.h"

#include "game/Analytics/Analytics.h"
#include "platform/assets/ComponentRegistry.h"

void RegisterGameAnalyticsComponents()
{
    Engine::ComponentRegistry::RegisterSingle<Analytics>("Analytics");
}
