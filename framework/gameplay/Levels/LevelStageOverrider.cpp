/*
 * Runs once, driven by scene-load events. It subscribes on waking, stays subscribed through loads
 * that come before a level order manager exists, and at the first load after that unsubscribes,
 * applies the override and destroys its own object. The search only scans the order manager's
 * answers, so it finds nothing unless a level-data source is bound by then.
 */
#include "framework/gameplay/Levels/LevelStageOverrider.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "framework/gameplay/Levels/ISceneToClientId.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <vector>

namespace MWGameplay
{

void LevelStageOverrider::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("debugScene", debugScene);
}

void LevelStageOverrider::Awake()
{
    // Without this the object would go away with its scene, and an order manager that appears in a
    // later scene would be missed.
    Engine::DontDestroyOnLoad(GetGameObject());
    Engine::SceneManager::SceneLoaded.Subscribe(this, &LevelStageOverrider::OnSceneLoaded);
    m_subscribed = true;
}

void LevelStageOverrider::OnDestroy()
{
    // After an override the handler is already removed; the flag limits this to an object
    // destroyed while still waiting.
    if (m_subscribed)
        Engine::SceneManager::SceneLoaded.Unsubscribe(this, &LevelStageOverrider::OnSceneLoaded);
    m_subscribed = false;
}

void LevelStageOverrider::OnSceneLoaded(Engine::Scene)
{
    // Returns with the subscription in place, so the next scene load tries again.
    if (!LevelOrderManager::Exist())
        return;
    // Removed before the work, so that a further scene load cannot apply the override a second
    // time.
    Engine::SceneManager::SceneLoaded.Unsubscribe(this, &LevelStageOverrider::OnSceneLoaded);
    m_subscribed = false;
    Apply();
    Engine::Destroy(GetGameObject());
}

void LevelStageOverrider::Apply()
{
    if (LevelManager::Exist())
    {
        // LevelManager does not itself list this interface as a base, so a subclass has to add it;
        // hence the check at run time. Without any level manager, debugScene is searched for as it
        // stands.
        const auto* translator = dynamic_cast<const ISceneToClientId*>(LevelManager::Instance());
        if (!translator)
            return;
        debugScene = translator->SceneToClientID(debugScene);
    }
    // Dereferenced below without a check, because OnSceneLoaded gets here only when the instance
    // exists.
    const LevelOrderManager* order = LevelOrderManager::Instance();
    const std::optional<std::pair<int32_t, int32_t>> found = FindStage(*order, debugScene);
    if (!found)
    {
        Engine::Log::Warning("LevelStageOverrider: no stage holds scene '" + debugScene +
                             "'; the progress stays as it is");
        return;
    }
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    MWCore::ProgressManagerAccess* progress = gameCore ? gameCore->ProgressManager() : nullptr;
    if (!progress)
        return;
    Engine::Log::Warning("LevelStageOverrider: progress set to level " + std::to_string(found->first) +
                         ", stage " + std::to_string(found->second) + " for scene '" + debugScene + "'");
    progress->OverrideLevel(found->first);
    progress->OverrideStage(found->second);
}

// Returns at the first match, so a scene used more than once gives its lowest level, then its
// lowest stage. If level 0 has the one stage A and level 1 the stages A and B, A gives (0, 0) and
// B gives (1, 1).
std::optional<std::pair<int32_t, int32_t>> LevelStageOverrider::FindStage(const LevelOrderManager& order,
                                                                          const std::string& scene)
{
    const int32_t levels = order.GetlevelCount();
    for (int32_t level = 0; level < levels; ++level)
    {
        const int32_t stages = order.GetStageCount(level);
        for (int32_t stage = 0; stage < stages; ++stage)
        {
            const std::vector<std::string> scenes = order.GetScenes(level, stage);
            if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end())
                return std::make_pair(level, stage);
        }
    }
    return std::nullopt;
}

} // namespace MWGameplay
