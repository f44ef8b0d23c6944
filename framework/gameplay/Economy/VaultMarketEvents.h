#pragma once
// The notifications of the server market service that holds VaultBank's balances. The service
// itself lives outside the game; whatever connects to it raises these on the main thread.

#include "platform/events/Event.h"

namespace MWGameplay
{

class VaultMarketEvents
{
public:
    static inline Engine::Event<> CurrencyUpdated{Engine::EventScope::STATIC};
    static inline Engine::Event<> ProductPurchased{Engine::EventScope::STATIC};
    static inline Engine::Event<> ProductsFetched{Engine::EventScope::STATIC};
};

} // namespace MWGameplay
