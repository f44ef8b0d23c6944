/*
 * Queues scene loads and unloads and carries them out later, in ProcessSceneRequests. The static
 * functions go through one manager, which Request registers with the World on first use. Each
 * request is an operation shared between the queue and the caller, and it is finished with a scene
 * or an error, or dropped when the World resets. Unloads run before loads, whatever order they
 * were requested in.
 */
#include "platform/assets/SceneManager.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Engine
{

SceneManager& SceneManager::Get()
{
    static SceneManager manager;
    return manager;
}

// Called by every request; after the first call it returns at once.
void SceneManager::Install()
{
    SceneManager& manager = Get();
    if (manager.m_installed)
        return;
    // Stays true across a reset, where the hook below puts the system back, not this function.
    manager.m_installed = true;
    World& world = World::Get();
    world.AddSystem(&manager);
    // Reset forgets every system and then runs the hooks: put the manager back, empty. (The
    // reset clears the listeners of the static events itself.)
    world.AddResetHook(
        [&manager]
        {
            manager.DropPending();
            World::Get().AddSystem(&manager);
        });
}

// "Scenes/Stage1.scene.json" loses everything up to the last slash, then the 11-character suffix,
// and gives "Stage1". A plain name comes back unchanged.
std::string SceneManager::NameFromPath(std::string_view nameOrPath)
{
    constexpr std::string_view SUFFIX = ".scene.json";
    const size_t slash = nameOrPath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
    if (name.size() > SUFFIX.size() && name.ends_with(SUFFIX))
        name.remove_suffix(SUFFIX.size());
    return std::string(name);
}

SceneManager::Operation SceneManager::Request(SceneOperation::Kind kind, std::string name, Scene scene)
{
    Install();
    auto operation = std::make_shared<SceneOperation>(kind, std::move(name), scene);
    (kind == SceneOperation::Kind::UNLOAD ? m_unloads : m_loads).push_back(operation);
    return operation;
}

SceneManager::Operation SceneManager::LoadSceneAdditive(std::string_view nameOrPath)
{
    return Get().Request(SceneOperation::Kind::LOAD_ADDITIVE, NameFromPath(nameOrPath), Scene());
}

SceneManager::Operation SceneManager::LoadScene(std::string_view nameOrPath)
{
    return Get().Request(SceneOperation::Kind::LOAD_SINGLE, NameFromPath(nameOrPath), Scene());
}

SceneManager::Operation SceneManager::UnloadSceneAsync(Scene scene)
{
    // The name is taken now, so a later error message can still give it if the scene is gone by
    // then.
    return Get().Request(SceneOperation::Kind::UNLOAD, scene.Name(), scene);
}

size_t SceneManager::PendingCount()
{
    SceneManager& manager = Get();
    return manager.m_unloads.size() + manager.m_loads.size();
}

void SceneManager::ProcessSceneRequests()
{
    // Requests made while these are carried out (in Awake, OnDestroy, listeners) wait for the
    // next frame.
    m_processing.clear();
    // The swap leaves `m_unloads` empty, ready to collect new requests while this batch is walked.
    m_processing.swap(m_unloads);
    for (size_t i = 0; i < m_processing.size(); ++i)
        CarryOutUnload(*m_processing[i]);
    m_processing.clear();
    // Swapped only after the unloads have run, so a load requested by one of them still joins this
    // batch.
    m_processing.swap(m_loads);
    for (size_t i = 0; i < m_processing.size(); ++i)
        CarryOutLoad(*m_processing[i]);
    m_processing.clear();
}

// If a scene is requested for unloading twice, the second operation ends with the "not loaded"
// error.
void SceneManager::CarryOutUnload(SceneOperation& operation)
{
    Scene scene = operation.GetScene();
    const std::vector<Scene> loaded = World::Get().LoadedScenes(); // without DontDestroyOnLoad
    if (std::find(loaded.begin(), loaded.end(), scene) == loaded.end())
    {
        std::string error =
            "SceneManager: cannot unload scene '" + operation.SceneName() + "': it is not loaded";
        Log::Error(error);
        operation.Finish(scene, std::move(error));
        return;
    }
    UnloadNow(scene);
    operation.Finish(scene, std::string());
}

void SceneManager::UnloadNow(Scene scene)
{
    // Read before unloading, because listeners are told the name after the scene has gone.
    const std::string name = scene.Name();
    World::Get().UnloadSceneImmediate(scene);
    SceneUnloaded.Send(scene, name);
}

// Only scenes in the build list can be loaded. Each early return finishes the operation with an
// error, so the caller is not left waiting.
void SceneManager::CarryOutLoad(SceneOperation& operation)
{
    const std::string& name = operation.SceneName();
    const BuildList& build = BuildList::Current();
    const int32_t buildIndex = build.IndexOf(name);
    if (buildIndex < 0)
    {
        std::string error = "SceneManager: cannot load scene '" + name + "': it is not in the build list (" +
                            AssetDatabase::BUILD_LIST_FILE + ")";
        Log::Error(error);
        operation.Finish(Scene(), std::move(error));
        return;
    }
    SceneLoader::Prepared prepared;
    // The new scene is built before any other is unloaded, so a failed load leaves the current
    // scenes as they were.
    LoadResult built = SceneLoader::Prepare(name, buildIndex, prepared); // logs its error
    if (!built)
    {
        operation.Finish(Scene(), built.Error());
        return;
    }
    World& world = World::Get();
    if (operation.GetKind() == SceneOperation::Kind::LOAD_SINGLE)
    {
        for (Scene other : world.LoadedScenes())
            if (other != prepared.scene)
                UnloadNow(other);
        // Made active before its objects awake, so their code already sees it as the active scene.
        // An additive load leaves the active scene alone.
        world.SetActiveScene(prepared.scene);
    }
    // Objects awake first, then listeners hear of the scene, and the operation finishes last.
    SceneLoader::Activate(prepared);
    SceneLoaded.Send(prepared.scene);
    operation.Finish(prepared.scene, std::string());
}

// Drops waiting operations and also those of the batch in progress, so their holders learn that
// they will not be carried out.
void SceneManager::DropPending()
{
    for (auto* list : {&m_unloads, &m_loads, &m_processing})
    {
        for (const Operation& operation : *list)
            operation->Drop();
        list->clear();
    }
}

Scene SceneManager::GetActiveScene()
{
    return World::Get().ActiveScene();
}

bool SceneManager::SetActiveScene(Scene scene)
{
    return World::Get().SetActiveScene(scene);
}

Scene SceneManager::GetSceneByName(std::string_view nameOrPath)
{
    return World::Get().FindSceneByName(NameFromPath(nameOrPath));
}

int32_t SceneManager::SceneCount()
{
    return static_cast<int32_t>(World::Get().LoadedScenes().size());
}

Scene SceneManager::GetSceneAt(int32_t index)
{
    std::vector<Scene> scenes = World::Get().LoadedScenes();
    // With two scenes, 0 and 1 are valid, while -1 and 2 give a default Scene. The sign is tested
    // before the cast to size_t.
    return index >= 0 && index < static_cast<int32_t>(scenes.size()) ? scenes[static_cast<size_t>(index)]
                                                                     : Scene();
}

// Negative when the scene is not in the build list.
int32_t SceneManager::BuildIndexOf(std::string_view nameOrPath)
{
    return BuildList::Current().IndexOf(NameFromPath(nameOrPath));
}

} // namespace Engine
