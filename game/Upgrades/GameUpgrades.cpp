/*
 * Sets up the upgrades and soldier colours once, in Init, then carries their effects to the
 * current squad each frame. Update reads the squad from the GameManager and hands it to
 * SquadSizeEffect and SoldierColours, which keep their own record of what they have already done.
 */
#include "game/Upgrades/GameUpgrades.h"

#include "framework/gameplay/Upgrades/UpgradeData.h"
#include "framework/gameplay/Upgrades/UpgradeManager.h"
#include "game/Flow/GameManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

#include <string>

void GameUpgrades::RegisterUpgrade(std::string_view name, std::string_view dataPath, bool offlineEarnings)
{
    MWGameplay::UpgradeManager* manager = MWGameplay::UpgradeManager::Instance();
    // A name that is already registered is left as it is, and its data is not loaded again.
    if (!manager || manager->IsRegistered(name))
        return;
    MWGameplay::UpgradeData* data = Engine::Resources::Load<MWGameplay::UpgradeData>(dataPath);
    if (!data)
        return; // the loader has said what is wrong
    if (offlineEarnings)
        manager->RegisterOfflineEarnings(std::string(name), data, 0);
    else
        manager->Register(std::string(name), data, 0);
}

void GameUpgrades::Init()
{
    RegisterUpgrade(SQUAD_SIZE, SQUAD_SIZE_DATA, false);
    RegisterUpgrade(STAGE_COINS, STAGE_COINS_DATA, false);
    RegisterUpgrade(OFFLINE_EARNINGS, OFFLINE_EARNINGS_DATA, true);
    m_colours.Configure();
    // Configured after the three registrations, so that the manager knows the upgrades by then,
    // and skipped if it has been configured already.
    if (MWGameplay::UpgradeManager* manager = MWGameplay::UpgradeManager::Instance();
        manager && !manager->IsConfigured())
        manager->Configure();
}

int32_t GameUpgrades::ExtraSoldiers() const
{
    const MWGameplay::UpgradeManager* manager = MWGameplay::UpgradeManager::IfExists();
    // An upgrade whose data failed to load was not registered, and so gives no extra soldiers.
    if (!manager || !manager->IsRegistered(SQUAD_SIZE))
        return 0;
    return SquadSizeEffect::ExtraSoldiersFor(manager->GetValue(SQUAD_SIZE, -1));
}

void GameUpgrades::Update()
{
    GameManager* game = GameManager::IfExists();
    if (!game)
        return;
    const std::vector<Engine::Ref<Player>>& squad = game->ActivePlayers();
    // Only a stage that waits for its start takes new soldiers.
    if (game->IsStageLoaded() && !game->IsPlaying() && !game->IsStageEnding() && !game->IsStageComplete())
        m_squadSize.Refresh(ExtraSoldiers(), squad);
    // Outside the stage test, so a changed colour or squad is tinted during play as well.
    m_colours.ApplyTint(squad);
}
