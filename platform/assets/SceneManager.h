#pragma once
// Scene loading and unloading by request, carried out at step 2 of the next frame (a request
// made during step 2 waits for the frame after): first every requested unload, then the loads
// in request order. A loaded scene's objects all get Awake and OnEnable, then SceneLoaded is
// sent, all before any Start or Update of that frame.
//
// - LoadSceneAdditive adds a scene next to the loaded ones; the same scene may be loaded twice.
// - LoadScene (single mode) replaces every loaded scene except DontDestroyOnLoad objects; the
//   new scene becomes the active one. The new scene is built first, so a bad file leaves the
//   loaded scenes as they were.
// - UnloadSceneAsync names a scene instance (not a name): with two copies of a scene loaded,
//   one goes. SceneUnloaded is sent after its objects got OnDisable and OnDestroy; the handle
//   is invalid by then, so the name comes along.
// - A scene outside the build list, a missing or bad file, or an unload of a scene that is not
//   loaded: the error is logged, nothing is left half-loaded, the request ends Failed().
//
// Scene names may be given as paths ("Assets/Scenes/Stage1.scene.json" is "Stage1").
// Install() registers the manager with the world; it stays registered across World::Reset,
// which drops pending requests and clears the listeners of SceneLoaded and SceneUnloaded.

#include "platform/assets/BuildList.h"
#include "platform/assets/SceneOperation.h"
#include "platform/events/Event.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class SceneManager final : public FrameSystem
{
public:
    using Operation = std::shared_ptr<SceneOperation>;

    static void Install();

    static Operation LoadSceneAdditive(std::string_view nameOrPath);
    static Operation LoadScene(std::string_view nameOrPath);
    static Operation UnloadSceneAsync(Scene scene);
    // Requests not yet carried out.
    static size_t PendingCount();

    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // The first loaded scene of that name (invalid if none).
    static Scene GetSceneByName(std::string_view nameOrPath);
    // Loaded scenes in load order, without the DontDestroyOnLoad scene.
    static int32_t SceneCount();
    static Scene GetSceneAt(int32_t index);

    static const BuildList& GetBuildList() { return BuildList::Current(); }
    static int32_t BuildIndexOf(std::string_view nameOrPath);
    // "Assets/Scenes/Stage1.scene.json" -> "Stage1"; a plain name is returned as it is.
    static std::string NameFromPath(std::string_view nameOrPath);

    static inline Event<Scene> SceneLoaded{EventScope::STATIC};
    static inline Event<Scene, const std::string&> SceneUnloaded{EventScope::STATIC};

    void ProcessSceneRequests() override;

private:
    SceneManager() = default;
    static SceneManager& Get();
    Operation Request(SceneOperation::Kind kind, std::string name, Scene scene);

    void CarryOutUnload(SceneOperation& operation);
    void CarryOutLoad(SceneOperation& operation);
    void UnloadNow(Scene scene);
    void DropPending();

    std::vector<Operation> m_unloads;
    std::vector<Operation> m_loads;
    std::vector<Operation> m_processing;
    bool m_installed = false;
};

} // namespace Engine
