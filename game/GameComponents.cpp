/*
 * Ties the names that authored scenes and templates use to the C++ types and methods behind them.
 * RegisterGameComponents lists the game's own types and calls helpers for analytics, audio and
 * upgrades; RegisterAllComponents runs all the layers in order, ending with the game. This has to
 * happen before content that uses the names is loaded. The strings are spelled like the classes
 * and methods but are separate literals, so a rename in C++ leaves the name used by content
 * unchanged.
 */
#include "game/GameComponents.h"

#include "framework/core/CoreComponents.h"
#include "framework/core/UI/Screen.h"
#include "framework/gameplay/GameplayComponents.h"
#include "game/Analytics/GameAnalyticsComponents.h"
#include "game/Audio/GameAudioComponents.h"
#include "game/Cameras/CameraHandler.h"
#include "game/Cameras/RegisterCMTargetGroup.h"
#include "game/Config/ConfigParams.h"
#include "game/Enemies/Enemy.h"
#include "game/Enemies/EnemyAnimationHandler.h"
#include "game/Enemies/EnemyData.h"
#include "game/Enemies/EnemySpawner.h"
#include "game/Enemies/GiantEnemyAnimation.h"
#include "game/Enemies/LargeEnemyAnimation.h"
#include "game/Enemies/Ragdoll.h"
#include "game/Enemies/RagdollPool.h"
#include "game/Enemies/SmallEnemyAnimation.h"
#include "game/Flow/FocusPause.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameOverScreen.h"
#include "game/Flow/GameScreen.h"
#include "game/Flow/LevelCompleteScreen.h"
#include "game/Flow/LevelSelectScreen.h"
#include "game/Flow/StartScreen.h"
#include "game/Ghosts/GhostLeader.h"
#include "game/Ghosts/GhostLeaderDirector.h"
#include "game/Ghosts/GhostRunRecorder.h"
#include "game/Ghosts/GhostSettingsSwitch.h"
#include "game/Look/StageAtmosphere.h"
#include "game/Pools/MapPoint.h"
#include "game/Pools/PFXReturnToPool.h"
#include "game/Pools/PoolManager.h"
#include "game/Squad/FlockLeader.h"
#include "game/Squad/Player.h"
#include "game/Squad/PlayerAnimationHandler.h"
#include "game/Tank/Tank.h"
#include "game/Tank/TankBullet.h"
#include "game/Tank/TankCrusher.h"
#include "game/Tank/TankMovement.h"
#include "game/Tank/TankUIAnchor.h"
#include "game/Tournament/TournamentBadgeView.h"
#include "game/Tournament/TournamentEntry.h"
#include "game/Tournament/TournamentManager.h"
#include "game/Tournament/TournamentResultsArea.h"
#include "game/Tournament/TournamentRound.h"
#include "game/Tournament/TournamentSettings.h"
#include "game/UI/EdgeIndicators.h"
#include "game/UI/LevelPalette.h"
#include "game/UI/LevelPaletteApplier.h"
#include "game/UI/StageTransition.h"
#include "game/Upgrades/GameUpgradeComponents.h"
#include "game/Weapons/Bullet.h"
#include "game/Weapons/WeaponController.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/EngineComponents.h"

// A new component needs its header included above and an entry here. A method that a template
// calls by name needs a RegisterMethod entry as well, placed after its type like the ones below.
void RegisterGameComponents()
{
    using Engine::ComponentRegistry;
    // Settings types go through RegisterSettings instead of the component calls: ConfigParams
    // here, and EnemyData, TournamentSettings and LevelPalette further down.
    ComponentRegistry::RegisterSettings<ConfigParams>("ConfigParams");
    // StartScreen::StartGame and LevelCompleteScreen::ResetGame both look this manager up when
    // called, and do nothing when there is none.
    ComponentRegistry::RegisterSingle<GameManager>("GameManager");
    // Registering a screen type does not make it reachable by ID. A new full-screen page also
    // needs a ScreenID, a ScreenDir path at the same index and a larger SCREEN_COUNT in
    // GameScreenManager.
    ComponentRegistry::RegisterSingle<StartScreen>("StartScreen");
    // The template's buttons find their handlers by these strings, so a string changed here has to
    // change in the template too.
    ComponentRegistry::RegisterMethod<StartScreen>("StartGame", &StartScreen::StartGame);
    ComponentRegistry::RegisterMethod<StartScreen>("OpenLevelSelect", &StartScreen::OpenLevelSelect);
    ComponentRegistry::RegisterMethod<StartScreen>("OpenColours", &StartScreen::OpenColours);
    ComponentRegistry::RegisterSingle<GameScreen>("GameScreen");
    // No method is registered for this screen, because its reward buttons reach it through the
    // callback that LevelCompleteScreen::Start hands them.
    ComponentRegistry::RegisterSingle<LevelCompleteScreen>("LevelCompleteScreen");
    ComponentRegistry::RegisterSingle<GameOverScreen>("GameOverScreen");
    // This is the ResetGame that shows the start screen. LevelCompleteScreen has a method of the
    // same name that restarts through GameManager, so the class given here matters.
    ComponentRegistry::RegisterMethod<GameOverScreen>("ResetGame", &GameOverScreen::ResetGame);
    ComponentRegistry::RegisterSingle<LevelSelectScreen>("LevelSelectScreen");
    // Every screen offers the screen's back and backdrop handlers to its buttons.
    ComponentRegistry::RegisterBase<StartScreen, MWUserInterface::Screen>();
    // C++ offers no way to list a type's bases at run time, so the link is stated for each screen
    // and a new one needs its own line. GameScreen and LevelSelectScreen add no members, so what
    // their buttons can call on them comes from this base.
    ComponentRegistry::RegisterBase<GameScreen, MWUserInterface::Screen>();
    ComponentRegistry::RegisterBase<LevelCompleteScreen, MWUserInterface::Screen>();
    ComponentRegistry::RegisterBase<GameOverScreen, MWUserInterface::Screen>();
    ComponentRegistry::RegisterBase<LevelSelectScreen, MWUserInterface::Screen>();
    ComponentRegistry::RegisterSingle<CameraHandler>("CameraHandler");
    ComponentRegistry::RegisterSingle<RegisterCMTargetGroup>("RegisterCMTargetGroup");
    ComponentRegistry::RegisterSingle<Player>("Player");
    ComponentRegistry::RegisterMethod<Player>("Rescue", &Player::Rescue);
    ComponentRegistry::RegisterMethod<Player>("InitiateRescue", &Player::InitiateRescue);
    ComponentRegistry::RegisterSingle<PlayerAnimationHandler>("PlayerAnimationHandler");
    ComponentRegistry::RegisterSingle<FlockLeader>("FlockLeader");
    ComponentRegistry::RegisterSingle<WeaponController>("WeaponController");
    ComponentRegistry::RegisterSingle<Bullet>("Bullet");
    ComponentRegistry::RegisterSingle<TankBullet>("TankBullet");
    ComponentRegistry::RegisterSingle<Tank>("Tank");
    ComponentRegistry::RegisterSingle<TankMovement>("TankMovement");
    ComponentRegistry::RegisterSingle<TankCrusher>("TankCrusher");
    ComponentRegistry::RegisterSingle<TankUIAnchor>("TankUIAnchor");
    ComponentRegistry::RegisterSingle<PoolManager>("PoolManager");
    ComponentRegistry::RegisterSingle<MapPoint>("MapPoint");
    ComponentRegistry::RegisterSingle<PFXReturnToPool>("PFXReturnToPool");
    ComponentRegistry::RegisterSettings<EnemyData>("EnemyData");
    ComponentRegistry::RegisterSingle<Enemy>("Enemy");
    ComponentRegistry::RegisterSingle<EnemyAnimationHandler>("EnemyAnimationHandler");
    ComponentRegistry::RegisterSingle<SmallEnemyAnimation>("SmallEnemyAnimation");
    ComponentRegistry::RegisterSingle<LargeEnemyAnimation>("LargeEnemyAnimation");
    ComponentRegistry::RegisterSingle<GiantEnemyAnimation>("GiantEnemyAnimation");
    ComponentRegistry::RegisterSingle<Ragdoll>("Ragdoll");
    ComponentRegistry::RegisterSingle<RagdollPool>("RagdollPool");
    ComponentRegistry::RegisterSingle<EnemySpawner>("EnemySpawner");
    ComponentRegistry::RegisterSingle<FocusPause>("FocusPause");
    ComponentRegistry::RegisterSingle<StageAtmosphere>("StageAtmosphere");
    // GhostLeaderDirector instantiates a template and looks for this component on the copy. If the
    // copy lacks it, the director logs an error and no ghost is shown.
    ComponentRegistry::RegisterSingle<GhostLeader>("GhostLeader");
    ComponentRegistry::RegisterSingle<GhostLeaderDirector>("GhostLeaderDirector");
    ComponentRegistry::RegisterSingle<GhostRunRecorder>("GhostRunRecorder");
    ComponentRegistry::RegisterSingle<GhostSettingsSwitch>("GhostSettingsSwitch");
    // The handler of the ghost switch, which GhostLeaderDirector has attached to the open pop-ups
    // each time one is shown.
    ComponentRegistry::RegisterMethod<GhostSettingsSwitch>("OnGhostTogglePressed",
                                                           &GhostSettingsSwitch::OnGhostTogglePressed);
    ComponentRegistry::RegisterSettings<TournamentSettings>("TournamentSettings");
    ComponentRegistry::RegisterSingle<TournamentManager>("TournamentManager");
    ComponentRegistry::RegisterSingle<TournamentRound>("TournamentRound");
    ComponentRegistry::RegisterSingle<TournamentBadgeView>("TournamentBadgeView");
    ComponentRegistry::RegisterSingle<TournamentEntry>("TournamentEntry");
    ComponentRegistry::RegisterMethod<TournamentEntry>("StartTournament", &TournamentEntry::StartTournament);
    ComponentRegistry::RegisterSingle<TournamentResultsArea>("TournamentResultsArea");
    ComponentRegistry::RegisterMethod<TournamentResultsArea>("Close", &TournamentResultsArea::Close);
    // Analytics, audio and upgrade components are listed in functions of their own, so a new one
    // of these belongs there and not in this list.
    RegisterGameAnalyticsComponents();
    RegisterGameAudioComponents();
    RegisterGameUpgradeComponents();
    // Uses Register where the other components in this function use RegisterSingle; keep the
    // difference when moving or copying the line.
    ComponentRegistry::Register<EdgeIndicators>("EdgeIndicators");
    ComponentRegistry::RegisterSingle<StageTransition>("StageTransition");
    ComponentRegistry::RegisterSingle<LevelPaletteApplier>("LevelPaletteApplier");
    ComponentRegistry::RegisterSettings<LevelPalette>("LevelPalette");
}

void RegisterAllComponents()
{
    // The order follows the layers, lower ones first: RegisterGameComponents names the framework's
    // Screen as a base of the game's screens, so the frameworks go before it.
    Engine::RegisterEngineComponents();
    MWCore::RegisterCoreComponents();
    MWGameplay::RegisterGameplayComponents();
    RegisterGameComponents();
}
