/*
 * Moves one stage through start, play, end and restart, and keeps the lists and handles by which
 * units and cameras are reached. Three flags, m_gameStarted, m_gameOver and m_stageCompleted, hold
 * the position in that flow, while m_stageLoaded guards the start. Loading and unloading finish
 * through callbacks: Restart leads to OnStageUnloaded, LoadCurrentStage and then OnStageLoaded.
 * Changes to the squad list also re-aim the follow camera unless the tank holds it.
 */
#include "game/Flow/GameManager.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/core/UI/ScreenManager.h"
#include "framework/gameplay/Events/GameplayEvents.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "game/Cameras/CameraHandler.h"
#include "game/Cameras/RegisterCMTargetGroup.h"
#include "game/Enemies/Enemy.h"
#include "game/Flow/GameScreenManager.h"
#include "game/Squad/FlockLeader.h"
#include "game/Squad/Player.h"
#include "game/Tank/Tank.h"
#include "platform/assets/SceneManager.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace
{
using ScreenID = GameScreenManager::ScreenID;

// Null when the game core is absent, so each caller tests the result and play goes on without
// progress.
MWCore::ProgressManagerAccess* Progress()
{
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    return gameCore ? gameCore->ProgressManager() : nullptr;
}

LevelManager* ExistingLevelManager()
{
    return LevelManager::Exist() ? LevelManager::Instance() : nullptr;
}

// The order of the remaining units is kept, which matters because the camera follows the first
// living soldier in the list.
template <class T> void DropDead(std::vector<Engine::Ref<T>>& units)
{
    std::erase_if(units, [](const Engine::Ref<T>& unit) { return !unit.IsAlive(); });
}

// One entry goes per call, so a unit registered twice needs two removals. A unit that is not in
// the list changes nothing.
template <class T> void RemoveFirst(std::vector<Engine::Ref<T>>& units, T* unit)
{
    const Engine::Ref<T> handle(unit);
    auto found = std::find(units.begin(), units.end(), handle);
    if (found != units.end())
        units.erase(found);
}
} // namespace

void GameManager::Reflect(Engine::Fields& fields)
{
    MonoSingleton::Reflect(fields);
    fields.Field("m_canvas", m_canvas);
}

// ---- Stage flow ---------------------------------------------------------------------------------

void GameManager::Init()
{
    if (MWUserInterface::ScreenManager* screens = MWUserInterface::ScreenManager::Instance())
        screens->SetRootCanvas(m_canvas.Get());
    GameScreenManager::PushScreen(ScreenID::START_SCREEN, false);
    // A follow camera that woke before the manager is taken at once; later ones announce
    // themselves.
    if (CameraHandler* camera = CameraHandler::LastAwoken())
        RegisterCam(camera);
    CameraHandler::Awoken.Subscribe(this, &GameManager::RegisterCam);
    if (Engine::CameraTargetGroup* group = ::RegisterCMTargetGroup::LastTargetGroup())
        RegisterCMTargetGroup(group);
    ::RegisterCMTargetGroup::Awoken.Subscribe(this, &GameManager::RegisterCMTargetGroup);
}

// The Awoken events belong to the classes and can outlive this manager, so both subscriptions made
// in Init are taken back with the same object and method.
void GameManager::OnDestroy()
{
    CameraHandler::Awoken.Unsubscribe(this, &GameManager::RegisterCam);
    ::RegisterCMTargetGroup::Awoken.Unsubscribe(this, &GameManager::RegisterCMTargetGroup);
}

void GameManager::Start()
{
    if (!Progress())
        Engine::Log::Warning("GameManager: the core services have no progress manager; the stage "
                             "progress is neither read nor kept");
    LoadCurrentStage();
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
        core->TryShowIDFAUsingTimeBomb({});
}

void GameManager::LoadCurrentStage()
{
    LevelManager* levels = ExistingLevelManager();
    if (!levels)
    {
        // Nothing to load, so nothing to wait for.
        m_stageLoaded = true;
        return;
    }
    // Cleared before the request, because a callback that ran during the call would set it to true
    // and a later clear would then block StartGame for good.
    m_stageLoaded = false;
    // The callback holds a handle instead of a bare pointer, so a load that finishes after the
    // manager is gone does nothing.
    Engine::Ref<GameManager> self(this);
    levels->LoadCurrentStage(
        [self]
        {
            if (GameManager* manager = self.Get())
                manager->OnStageLoaded();
        });
}

// The order picks the most fitting reason. After a win and its delay all three flow flags are set,
// and the first test reports the completed stage. After a game over m_gameStarted is false and the
// stage is still loaded, so the result is null and play may begin again.
const char* GameManager::StartGameRefusal() const
{
    if (m_stageCompleted)
        return "the stage already ended; the next one starts after Restart";
    if (m_gameOver)
        return "the stage is already ending";
    if (m_gameStarted)
        return "already playing";
    if (!m_stageLoaded)
        return "the stage has not loaded yet";
    return nullptr;
}

void GameManager::StartGame()
{
    if (const char* refusal = StartGameRefusal())
    {
        Engine::Log::Warning(std::string("GameManager: StartGame ignored: ") + refusal);
        return;
    }
    // Set before the event goes out, so listeners already see IsPlaying as true and a nested
    // StartGame is refused.
    m_gameStarted = true;
    GameplayEvents::SendGameStartedEvent();
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false);
    if (MWCore::ProgressManagerAccess* progress = Progress())
        progress->StartStage(-1);
}

// From here until Restart, m_gameOver makes IsPlaying false, so a second Win does nothing and a
// GameOver during the delay is refused. m_gameStarted stays true throughout.
void GameManager::Win()
{
    if (m_gameOver || !m_gameStarted)
        return;
    m_gameOver = true;
    m_stageEndRoutine =
        StartRoutine(MWGameplay::CoroutineUtils::Delay(STAGE_END_DELAY_SECONDS, [this] { StageComplete(); }));
}

void GameManager::StageComplete()
{
    // This latch keeps a repeated call from completing the stage twice in the saved progress.
    if (m_stageCompleted)
        return;
    m_stageCompleted = true;
    m_stageEndRoutine = {};

    LevelManager* levels = ExistingLevelManager();
    // Asked before the progress moves on.
    const bool isLast = levels && levels->IsLastStage();
    const int32_t levelSize = levels ? levels->CurrentLevelSize() : 0;
    if (MWCore::ProgressManagerAccess* progress = Progress())
        progress->CompleteStage(levelSize, -1, -1); // saves the new indices at once

    GameScreenManager::ReplaceScreen(ScreenID::LEVEL_COMPLETE, false);
    // Finishing the last stage of a level sends both events, the level's first and then the
    // stage's. Progress and screen have already changed when listeners run.
    if (isLast)
        GameplayEvents::SendLevelCompleteEvent();
    GameplayEvents::SendStageCompleteEvent();
}

// m_gameOver is left alone here, since it is Win's latch: setting it would make StartGame refuse
// the replay.
void GameManager::GameOver()
{
    if (!IsPlaying())
    {
        Engine::Log::Warning(std::string("GameManager: GameOver ignored: ") +
                             (m_gameOver ? "the stage is already ending" : "no stage is being played"));
        return;
    }
    // Play ends but the stage stays loaded, so the start button can play it again.
    m_gameStarted = false;
    GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER, false);
    if (MWCore::ProgressManagerAccess* progress = Progress())
        progress->FailStage(-1, -1);
    GameplayEvents::SendGameOverEvent();
}

// All three flow flags are cleared together, because any one left set would make StartGame refuse
// the next stage.
void GameManager::Restart()
{
    if (!m_stageCompleted)
    {
        Engine::Log::Warning("GameManager: Restart ignored: no stage has completed since the last restart");
        return;
    }
    m_stageCompleted = false;
    m_gameOver = false;
    m_gameStarted = false;
    StopRoutine(m_stageEndRoutine);
    m_stageEndRoutine = {};

    if (LevelManager* levels = ExistingLevelManager())
    {
        // The start screen appears below without waiting for the unload and the following load.
        // Until OnStageLoaded sets this flag again, a press on start is refused with a warning.
        m_stageLoaded = false;
        Engine::Ref<GameManager> self(this);
        levels->UnloadLastStage(
            [self]
            {
                if (GameManager* manager = self.Get())
                    manager->OnStageUnloaded();
            });
    }
    else
    {
        m_stageLoaded = true;
    }
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
    GameplayEvents::SendRestartGameEvent();
}

void GameManager::OnStageUnloaded()
{
    LoadCurrentStage();
}

void GameManager::OnStageLoaded()
{
    // Set before the event, so a listener that starts the game at once is not turned away.
    m_stageLoaded = true;
    // The loading cover, the stage fade and the level's colours wait for this.
    GameplayEvents::SendLevelGeneratedEvent();
}

void GameManager::AssignActiveScene(int32_t activeLevelIndex)
{
    LevelManager* levels = ExistingLevelManager();
    MWGameplay::LevelOrderManager* order = MWGameplay::LevelOrderManager::Instance();
    if (!levels || !order)
        return;
    const std::vector<std::string> scenes = order->GetScenes(levels->ReturnCurrentlevel(), 0);
    // The negative test comes before the cast to size_t below, which would turn -1 into a huge
    // index. With 3 scenes, 0 to 2 are accepted; an empty list refuses every index.
    if (activeLevelIndex < 0 || activeLevelIndex >= static_cast<int32_t>(scenes.size()))
    {
        Engine::Log::Error("GameManager: AssignActiveScene(" + std::to_string(activeLevelIndex) +
                           "): the level has " + std::to_string(scenes.size()) + " scenes");
        return;
    }
    const std::string& name = scenes[static_cast<size_t>(activeLevelIndex)];
    Engine::Scene scene = Engine::SceneManager::GetSceneByName(name);
    if (!scene.IsValid())
    {
        Engine::Log::Error("GameManager: AssignActiveScene: scene '" + name + "' is not loaded");
        return;
    }
    Engine::SceneManager::SetActiveScene(scene);
}

// ---- Registry -----------------------------------------------------------------------------------

void GameManager::RegisterEnemyToList(Enemy* enemy)
{
    if (enemy)
        m_enemies.emplace_back(enemy);
}

void GameManager::RemoveEnemyFromList(Enemy* enemy)
{
    RemoveFirst(m_enemies, enemy);
}

// A null player is not added, but the camera is still refreshed.
void GameManager::RegisterActivePlayerToList(Player* player)
{
    if (player)
        m_activePlayers.emplace_back(player);
    ActivePlayerCamera();
}

// If the soldier being followed leaves, the refresh moves the camera to the next one in the list.
void GameManager::RemoveActivePlayerFromList(Player* player)
{
    RemoveFirst(m_activePlayers, player);
    ActivePlayerCamera();
}

// The result refers to the member itself. Registering or removing a player while looping over it
// can invalidate the loop's iterators, so such a loop needs its own copy.
const std::vector<Engine::Ref<Player>>& GameManager::ActivePlayers()
{
    DropDead(m_activePlayers);
    return m_activePlayers;
}

const std::vector<Engine::Ref<Enemy>>& GameManager::Enemies()
{
    DropDead(m_enemies);
    return m_enemies;
}

void GameManager::ActivePlayerCamera()
{
    if (m_isTankActive)
        return;
    const std::vector<Engine::Ref<Player>>& players = ActivePlayers();
    CameraHandler* camera = FollowCamera.Get();
    // With no soldier left the camera keeps its last target.
    if (players.empty() || !camera)
        return;
    // The front handle can be dereferenced because ActivePlayers has just dropped the dead ones.
    camera->SetCam(players.front()->GetTransform());
}

void GameManager::BeginTankFill(::Tank* tank)
{
    m_fillingTank = tank;
}

bool GameManager::IsTankFilling() const
{
    return m_fillingTank.IsAlive();
}

// The filling mark is cleared in the same call that sets the active flag, so no moment lies
// between them in which the tank counts as neither. Once the flag is set, squad changes no longer
// take the camera away.
void GameManager::ActivateTankCam(Engine::Transform* tank)
{
    m_isTankActive = true;
    m_fillingTank.Reset();
    if (CameraHandler* camera = FollowCamera.Get())
        camera->SetCam(tank);
}

// This lifts the block without moving the camera, which returns to the squad at the next
// ActivePlayerCamera call.
void GameManager::DeactivateTankCam()
{
    m_isTankActive = false;
}

// The latest camera replaces the earlier one and gets no target here; that follows with the next
// squad change or tank activation.
void GameManager::RegisterCam(CameraHandler* cameraHandler)
{
    FollowCamera = cameraHandler;
}

void GameManager::RegisterCMTargetGroup(Engine::CameraTargetGroup* targetGroup)
{
    m_cameraTargetGroup = targetGroup;
}

Engine::CameraTargetGroup* GameManager::CameraTargetGroup() const
{
    return m_cameraTargetGroup.Get();
}
