/*
 * Turns the saved progress into scene loads. A load first repairs the saved indices, then reads
 * them back, asks the level order for the scenes and hands these to the scene handler under a key.
 * The key of a started load is kept, and the unload goes by it rather than by the saved indices,
 * so the progress may move on between the two calls.
 */
#include "framework/gameplay/Levels/LevelManager.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Scenes/SceneHandler.h"
#include "platform/core/Log.h"

namespace
{
// Looked up afresh on each call; null when there is no game core, which callers turn into 0 or an
// early return.
MWCore::ProgressManagerAccess* Progress()
{
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    return gameCore ? gameCore->ProgressManager() : nullptr;
}
} // namespace

int32_t LevelManager::ReturnCurrentlevel() const
{
    MWCore::ProgressManagerAccess* progress = Progress();
    return progress ? progress->GetCurrentLevel() : 0;
}

int32_t LevelManager::ReturnCurrentStage() const
{
    MWCore::ProgressManagerAccess* progress = Progress();
    return progress ? progress->GetCurrentStage() : 0;
}

int32_t LevelManager::CurrentLevelSize() const
{
    MWGameplay::LevelOrderManager* order = MWGameplay::LevelOrderManager::Instance();
    return order ? order->GetStageCount(ReturnCurrentlevel()) : 0;
}

bool LevelManager::IsLastStage() const
{
    // Stages count from 0: with 3 stages, stage 2 is the last. A size of 0 compares against -1, so
    // stage 0 is not the last then.
    return ReturnCurrentStage() == CurrentLevelSize() - 1;
}

void LevelManager::KeepSavedIndicesInRange() const
{
    MWCore::ProgressManagerAccess* progress = Progress();
    if (!progress)
        return;
    if (progress->GetCurrentLevel() < 0)
    {
        Engine::Log::Warning("LevelManager: the saved level " + std::to_string(progress->GetCurrentLevel()) +
                             " is negative; starting again from level 0");
        progress->OverrideLevel(0);
    }
    // Read only after the level repair, because the stage count depends on the level.
    const int32_t stage = progress->GetCurrentStage();
    const int32_t size = CurrentLevelSize();
    // A size of 0 gives no upper limit to check against, so only a negative stage is reset then.
    // With 3 stages, stage 3 is reset and stage 2 is kept.
    if (stage < 0 || (size > 0 && stage >= size))
    {
        Engine::Log::Warning("LevelManager: the saved stage " + std::to_string(stage) + " is outside level " +
                             std::to_string(progress->GetCurrentLevel()) + " (" + std::to_string(size) +
                             " stages); starting the level from stage 0");
        progress->OverrideStage(0);
    }
}

void LevelManager::LoadCurrentStage(Action callback)
{
    // Has to come before the two reads below, which feed both the key and the scene lookup.
    KeepSavedIndicesInRange();
    const int32_t level = ReturnCurrentlevel();
    const int32_t stage = ReturnCurrentStage();
    MWGameplay::LevelOrderManager* order = MWGameplay::LevelOrderManager::Instance();
    MWGameplay::SceneHandler* handler = MWGameplay::SceneHandler::Instance();
    if (!order || !handler)
        return;
    std::string key = MWGameplay::LevelOrderManager::GetSenarioKey(level, stage);
    // Kept only when the load starts: a refused load (another one still coming up) must not
    // make the next unload take the wrong stage.
    if (handler->LoadScenario(key, order->GetScenes(level, stage), std::move(callback), false, false))
        m_loadedScenarioKey = std::move(key);
}

void LevelManager::UnloadLastStage(Action callback)
{
    if (!m_loadedScenarioKey || m_loadedScenarioKey->empty())
    {
        Engine::Log::Warning("LevelManager: no stage is loaded, so none is unloaded");
        return;
    }
    // Forgotten at once, so that a second unload request cannot unload the next stage.
    const std::string key = std::move(*m_loadedScenarioKey);
    // A moved-from string still counts as a value in the optional; only the reset makes it report
    // that no stage is loaded.
    m_loadedScenarioKey.reset();
    if (MWGameplay::SceneHandler* handler = MWGameplay::SceneHandler::Instance())
        handler->UnloadScenario(key, std::move(callback));
}
