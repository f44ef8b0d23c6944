#pragma once
// Loads a scenario (the scenes of one stage, under a key such as "l3s0") additively and
// unloads it again by scene instance, so that a second copy of a scene loaded meanwhile is left
// alone. Completion callbacks run once every scene of the request is done, always in a later
// frame (an empty scene list completes in the next frame). A scene that fails to load is
// reported by the scene manager and left out; the scenario completes without it.
//
// Placement of the loaded scenes end to end is not done here yet: each scene keeps the
// positions it was authored with.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace MWGameplay
{

class SceneHandler : public MWCore::Utils::MonoSingleton<SceneHandler>
{
public:
    using Action = std::function<void()>;

    // Refused (error logged, no callback) while a scenario of that key is loaded or loading.
    void LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Action callback,
                      bool resetPosition = false, bool keepSamePos = false);
    // Unloads the scenes of the key and forgets it at once, so the key can be loaded again
    // while the unload is still running. An unknown key unloads nothing and still calls back.
    // Refused (error logged, no callback) while the scenario is still loading.
    void UnloadScenario(const std::string& key, Action callback);

    bool HasScenario(const std::string& key) const { return m_scenarios.contains(key); }
    // The scenes of a scenario that have loaded so far (empty for an unknown key).
    std::vector<Engine::Scene> GetScenesForScenario(const std::string& key) const;

protected:
    void Init() override {}

private:
    struct Scenario
    {
        std::vector<Engine::Scene> scenes;
        int32_t pending = 0;
        Action callback;
    };
    struct Unload
    {
        int32_t pending = 0;
        Action callback;
    };

    void OnSceneLoaded(const std::shared_ptr<Scenario>& scenario, Engine::Scene scene, bool succeeded);
    void CallNextFrame(Action callback);

    std::map<std::string, std::shared_ptr<Scenario>> m_scenarios;
};

} // namespace MWGameplay
