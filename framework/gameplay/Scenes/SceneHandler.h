#pragma once
// Loads a scenario (the scenes of one stage, under a key such as "l3s0") additively, lays the
// scenes' roots end to end through the world, remembers which scenes and roots belong to which
// key, and unloads a key's scenes again.
//
// Timing: the scene requests are carried out at the start of the next frame, where every
// SceneRoot places and registers itself; the load callback runs after the frame's updates once
// every scene of the request is done (one frame, unless the engine spreads a load over more),
// and then the direction for the next root is cleared. An unload destroys the key's roots,
// asks for its scenes to go and calls back one frame later, in its own frame.
//
// Layout: a scenario starts where the previous one ended (PositionForNextRoot), moved by
// m_sceneStartOffset; resetPosition starts it at the offset from the origin, keepSamePos where
// the previous scenario started (keepSamePos wins).
//
// Beyond the plain scene-name bookkeeping:
// - scenes are unloaded by instance, so a second copy of a scene (a connector between chunks,
//   a replayed level) loaded meanwhile is never taken by mistake;
// - a scenario's scenes are unloaded even when none of them registered a root;
// - a load while another scenario is still coming up is refused (error logged, no callback),
//   since its roots would register under the wrong key; so is a load of a key that is loaded;
// - an unload of a scenario that is still coming up is refused the same way;
// - GetAllRootsForScenario of an unknown key is an empty list.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/assets/SceneOperation.h"
#include "platform/core/MathTypes.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MWGameplay
{

class SceneRoot;

class SceneHandler : public MWCore::Utils::MonoSingleton<SceneHandler>
{
public:
    using Action = std::function<void()>;

    static constexpr const char* MAIN_SCENE_PATH = "Assets/Scenes/MainScene.scene.json";
    static constexpr const char* CPI_SCENE_PATH = "Assets/Scenes/CPIScene.scene.json";

    void Reflect(Engine::Fields& fields) override;

    // True when the load was started (see the refusals above).
    bool LoadScenario(const std::string& key, const std::string& scene, Action sceneLoaded,
                      bool resetPosition = false, bool keepSamePos = false);
    bool LoadScenario(const std::string& key, const std::vector<std::string>& scenes, Action scenarioLoaded,
                      bool resetPosition = false, bool keepSamePos = false);
    // Braced lists of names ({"Stage-1", "Stage-2"}) take the list form.
    bool LoadScenario(const std::string& key, std::initializer_list<std::string> scenes,
                      Action scenarioLoaded, bool resetPosition = false, bool keepSamePos = false)
    {
        return LoadScenario(key, std::vector<std::string>(scenes), std::move(scenarioLoaded), resetPosition,
                            keepSamePos);
    }
    // An unknown key unloads nothing and still calls back a frame later.
    void UnloadScenario(const std::string& key, Action callback);
    void UnloadAll(Action callback);

    const std::vector<Engine::Ref<SceneRoot>>& GetAllRootsForScenario(const std::string& scenarioId) const;
    // Called by each root as its scene comes up; it registers under the key being loaded.
    void RegisterRoot(SceneRoot* newSceneRoot);

    const Engine::Vector3& OrientationForNextRoot() const { return m_nextRootForward; }
    const Engine::Vector3& PositionForNextRoot() const { return m_nextRootPosition; }
    const Engine::Vector3& LastScenarioStartlPosition() const { return m_lastScenarioStartPosition; }
    bool IsUsingOrientation() const { return m_useOrientation; }

    const Engine::Vector3& SceneStartOffset() const { return m_sceneStartOffset; }
    void SetSceneStartOffset(const Engine::Vector3& offset) { m_sceneStartOffset = offset; }
    void SetUseOrientation(bool use) { m_useOrientation = use; }

    // The key whose scenes are still coming up, if any.
    const std::optional<std::string>& LoadingScenario() const { return m_loading; }
    bool HasScenario(const std::string& key) const { return m_loadedSceneNames.contains(key); }
    const std::vector<std::string>& GetSceneNamesForScenario(const std::string& key) const;
    // The scenes of a scenario that have loaded so far (empty for an unknown key).
    std::vector<Engine::Scene> GetScenesForScenario(const std::string& key) const;

protected:
    void Init() override {}

private:
    using Operations = std::vector<std::shared_ptr<Engine::SceneOperation>>;

    Engine::Routine WaitForScenario(std::shared_ptr<Operations> operations, Action scenarioLoaded);
    Engine::Routine CallNextFrame(Action callback);
    void UnloadStage(const std::string& scenarioid);

    Engine::Vector3 m_sceneStartOffset{0.0f, 0.0f, 0.0f};
    bool m_useOrientation = false;
    Engine::Vector3 m_nextRootForward{0.0f, 0.0f, 1.0f};
    Engine::Vector3 m_nextRootPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 m_lastScenarioStartPosition{0.0f, 0.0f, 0.0f};
    std::map<std::string, std::vector<std::string>> m_loadedSceneNames;
    std::map<std::string, std::vector<Engine::Ref<SceneRoot>>> m_loadedSceneRoots;
    std::optional<std::string> m_currentLoadingStage;

    // The load requests of each key, which name the scene instances once carried out.
    std::map<std::string, std::shared_ptr<Operations>> m_loadedScenes;
    std::optional<std::string> m_loading;
};

} // namespace MWGameplay
