#pragma once
// A test world for the upgrades: the core services over in-memory preferences, analytics kept on
// this machine, a local bank, a manager clock the test sets, and upgrade data made in code.
// Restart() drops the world and starts the services again over the same preferences, as a new
// run of the game would.

#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/AnalyticsManager.h"
#include "framework/core/Analytics/DebugProvider.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/CoreComponents.h"
#include "framework/gameplay/Economy/LocalBank.h"
#include "framework/gameplay/GameplayComponents.h"
#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/engine/EngineComponents.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Squad::Testing
{

class UpgradeTestWorld : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterEngineComponents();
        MWCore::RegisterCoreComponents();
        MWGameplay::RegisterGameplayComponents();
        Engine::AssetDatabase::SetDefaultRoot();
        StartServices();
    }
    void TearDown() override
    {
        m_services.reset();
        TestWorld::TearDown();
    }

    void StartServices()
    {
        m_services = std::make_unique<CoreServices>(m_prefs);
        MWAnalytics::Analytics::AnalyticsManagerDef def;
        def.settings.endpoint = ""; // kept on this machine
        MWCore::Atrium::Instance().InitialiseAnalyticsAtrium(
            std::make_unique<MWAnalytics::Analytics::AnalyticsManager>(std::move(def)));
        Engine::GameObject::Create("Bank")->AddComponent<MWGameplay::LocalBank>();
        m_manager = MWGameplay::UpgradeManager::Instance();
        m_manager->SetWallClock([this] { return m_now; });
    }
    // A new run over the same saved data: the world and its singletons go, the store reloads.
    void Restart()
    {
        m_services.reset();
        StartServices();
    }

    MWGameplay::BaseBank& Bank() { return *MWGameplay::BaseBank::Instance(); }
    void SetCoins(int64_t coins) { Bank().OverrideMoney(coins); }

    // Linear cost (initial + increase x level) and linear value, uncapped unless maxLevel >= 0.
    MWGameplay::UpgradeData* MakeData(int64_t initialCost, float costIncrease, float initialValue,
                                      float valueIncrease, int32_t maxLevel = -1)
    {
        auto data = std::make_unique<MWGameplay::UpgradeData>();
        MWGameplay::UpgradeCost cost;
        cost.initialValue = initialCost;
        cost.increaseValue = costIncrease;
        data->SetUpgradeCostObject(cost);
        MWGameplay::UpgradeValue value;
        value.initialValue = initialValue;
        value.increaseValue = valueIncrease;
        data->SetUpgradeValueObject(value);
        if (maxLevel >= 0)
            data->SetUpgradeLevelCapObject({.isCapped = true, .cappedInternal = false, .maxLevel = maxLevel});
        m_data.push_back(std::move(data));
        return m_data.back().get();
    }

    const std::deque<MWAnalytics::Analytics::BaseSchema>& Records() const
    {
        return MWCore::Atrium::Analytics()->Manager()->Debug()->Records();
    }

    std::unique_ptr<CoreServices> m_services;
    std::vector<std::unique_ptr<MWGameplay::UpgradeData>> m_data;
    MWGameplay::UpgradeManager* m_manager = nullptr;
    int64_t m_now = 1'800'000'000; // seconds since 1970
};

} // namespace Squad::Testing
