#include "framework/gameplay/Scenes/SceneHandler.h"

#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"

namespace MWGameplay
{
namespace
{
void Call(const SceneHandler::Action& callback)
{
    if (callback)
        callback();
}
} // namespace

void SceneHandler::LoadScenario(const std::string& key, const std::vector<std::string>& scenes,
                                Action callback, bool, bool)
{
    if (m_scenarios.contains(key))
    {
        Engine::Log::Error("SceneHandler: scenario '" + key + "' is already loaded; unload it first");
        return;
    }
    auto scenario = std::make_shared<Scenario>();
    scenario->callback = std::move(callback);
    m_scenarios.emplace(key, scenario);
    if (scenes.empty())
    {
        CallNextFrame(scenario->callback);
        return;
    }

    scenario->pending = static_cast<int32_t>(scenes.size());
    Engine::Ref<SceneHandler> self(this);
    for (const std::string& name : scenes)
    {
        Engine::SceneManager::Operation operation = Engine::SceneManager::LoadSceneAdditive(name);
        std::weak_ptr<Engine::SceneOperation> watched = operation;
        operation->Completed.Subscribe(
            [self, scenario, watched]
            {
                std::shared_ptr<Engine::SceneOperation> done = watched.lock();
                if (SceneHandler* handler = self.Get(); handler && done)
                    handler->OnSceneLoaded(scenario, done->GetScene(), done->Succeeded());
            });
    }
}

void SceneHandler::OnSceneLoaded(const std::shared_ptr<Scenario>& scenario, Engine::Scene scene,
                                 bool succeeded)
{
    if (succeeded)
        scenario->scenes.push_back(scene);
    if (--scenario->pending == 0)
        Call(scenario->callback);
}

void SceneHandler::UnloadScenario(const std::string& key, Action callback)
{
    auto found = m_scenarios.find(key);
    if (found == m_scenarios.end())
    {
        Engine::Log::Warning("SceneHandler: no scenario '" + key + "' to unload");
        CallNextFrame(std::move(callback));
        return;
    }
    if (found->second->pending > 0)
    {
        Engine::Log::Error("SceneHandler: scenario '" + key +
                           "' is still loading; it cannot be unloaded yet");
        return;
    }
    std::vector<Engine::Scene> scenes = std::move(found->second->scenes);
    m_scenarios.erase(found);

    auto unload = std::make_shared<Unload>();
    unload->callback = std::move(callback);
    Engine::Ref<SceneHandler> self(this);
    for (const Engine::Scene& scene : scenes)
    {
        if (!scene.IsValid())
            continue;
        ++unload->pending;
        Engine::SceneManager::UnloadSceneAsync(scene)->Completed.Subscribe(
            [self, unload]
            {
                if (self.Get() && --unload->pending == 0)
                    Call(unload->callback);
            });
    }
    if (unload->pending == 0)
        CallNextFrame(unload->callback);
}

std::vector<Engine::Scene> SceneHandler::GetScenesForScenario(const std::string& key) const
{
    auto found = m_scenarios.find(key);
    return found == m_scenarios.end() ? std::vector<Engine::Scene>() : found->second->scenes;
}

void SceneHandler::CallNextFrame(Action callback)
{
    StartRoutine(CoroutineUtils::WaitFrames(1, std::move(callback)));
}

} // namespace MWGameplay
