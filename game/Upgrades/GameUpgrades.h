#pragma once
// The game's upgrades and cosmetics, a singleton that lives for the whole run: at its set-up it
// registers the three upgrades with the UpgradeManager (the squad's size at the start of a stage,
// the bonus on each stage's reward, and the coins earned per minute away, which drive offline
// earnings), configures the manager (which offers offline earnings after a long enough absence)
// and the soldier colours. Each frame it keeps the waiting stage's squad at the size bought and
// the squad in the colour worn (both do nothing unless something changed).
//
// The start screen makes it (GameUpgradesStarter), so that the upgrade buttons find their
// upgrades registered.

#include "framework/core/Utils/MonoSingleton.h"
#include "game/Upgrades/SoldierColours.h"
#include "game/Upgrades/SquadSizeEffect.h"

#include <string_view>

namespace MWGameplay
{
class UpgradeData;
}

class GameUpgrades : public MWCore::Utils::MonoSingleton<GameUpgrades>
{
public:
    static constexpr std::string_view SQUAD_SIZE = "squad_size";
    static constexpr std::string_view STAGE_COINS = "stage_coins";
    static constexpr std::string_view OFFLINE_EARNINGS = "offline_earnings";
    static constexpr std::string_view SQUAD_SIZE_DATA = "Upgrades/SquadSize";
    static constexpr std::string_view STAGE_COINS_DATA = "Upgrades/StageCoins";
    static constexpr std::string_view OFFLINE_EARNINGS_DATA = "Upgrades/OfflineEarnings";

    // The extra soldiers a stage starts with, from the squad-size upgrade's value.
    int32_t ExtraSoldiers() const;
    SoldierColours& Colours() { return m_colours; }
    const SquadSizeEffect& SquadSize() const { return m_squadSize; }

protected:
    void Init() override;
    bool PerisistBetweenScenes() override { return true; }
    void Update() override;

private:
    static void RegisterUpgrade(std::string_view name, std::string_view dataPath, bool offlineEarnings);

    SoldierColours m_colours;
    SquadSizeEffect m_squadSize;
};
