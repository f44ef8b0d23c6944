/*
 * Tracks scenarios by key in three maps: scene names, registered roots and load operations.
 * LoadScenario picks the start position, issues the requests and starts a routine that waits for
 * them; meanwhile the roots call RegisterRoot, which files them and advances the position for the
 * next one. Unloading destroys the roots, releases the scenes and then forgets the key. Only one
 * scenario loads at a time, because roots are filed under a single current key.
 */
#include "framework/gameplay/Scenes/SceneHandler.h"

#include "framework/gameplay/Scenes/SceneRoot.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace MWGameplay
{
namespace
{
// The getters return references, so an unknown key needs an empty list that outlives the call.
const std::vector<Engine::Ref<SceneRoot>> NO_ROOTS;
const std::vector<std::string> NO_NAMES;

// False for an empty list, so a scenario without scenes finishes after its first frame.
bool AnyPending(const std::vector<std::shared_ptr<Engine::SceneOperation>>& operations)
{
    return std::any_of(operations.begin(), operations.end(),
                       [](const std::shared_ptr<Engine::SceneOperation>& operation)
                       { return !operation->IsDone(); });
}
} // namespace

void SceneHandler::Reflect(Engine::Fields& fields)
{
    MonoSingleton::Reflect(fields);
    fields.Field("m_sceneStartOffset", m_sceneStartOffset);
    fields.Field("m_useOrientation", m_useOrientation);
}

bool SceneHandler::LoadScenario(const std::string& key, const std::string& scene, Action sceneLoaded,
                                bool resetPosition, bool keepSamePos)
{
    return LoadScenario(key, std::vector<std::string>{scene}, std::move(sceneLoaded), resetPosition,
                        keepSamePos);
}

bool SceneHandler::LoadScenario(const std::string& key, const std::vector<std::string>& scenes,
                                Action scenarioLoaded, bool resetPosition, bool keepSamePos)
{
    // The names entry is made when a load is requested, so a key that is still loading is refused
    // here as well.
    if (HasScenario(key))
    {
        Engine::Log::Error("SceneHandler: scenario '" + key + "' is already loaded; unload it first");
        return false;
    }
    if (m_loading)
    {
        Engine::Log::Error("SceneHandler: scenario '" + key + "' cannot load while '" + *m_loading +
                           "' is still coming up");
        return false;
    }
    // The two marks live for different spans. m_loading is reset once the scenes are up and blocks
    // other loads until then; m_currentLoadingStage keeps the last key, so a root that registers
    // later is still filed under it.
    m_currentLoadingStage = key;
    m_loading = key;

    // The base is remembered without the offset, so repeating a start does not add the offset
    // twice. If the last scenario ended at z 120 and the offset is 5, the base is 120 and the
    // first root goes to 125; a later load with keepSamePos starts from 120 and gives 125 again.
    Engine::Vector3 base;
    if (keepSamePos)
    {
        base = m_lastScenarioStartPosition;
        m_nextRootPosition = base;
    }
    else if (resetPosition)
    {
        m_nextRootPosition = Engine::Vec3::ZERO;
        m_lastScenarioStartPosition = Engine::Vec3::ZERO;
        base = Engine::Vec3::ZERO;
    }
    else
    {
        m_lastScenarioStartPosition = m_nextRootPosition;
        base = m_nextRootPosition;
    }
    m_nextRootPosition = base + m_sceneStartOffset;

    // This entry is what HasScenario looks for, so it is made even when the scene list is empty.
    std::vector<std::string>& names = m_loadedSceneNames[key];
    m_loadedSceneRoots.try_emplace(key);
    // Shared between the map and the waiting routine, so both see the same operations and either
    // may let go first.
    auto operations = std::make_shared<Operations>();
    operations->reserve(scenes.size());
    for (const std::string& name : scenes)
    {
        names.push_back(name);
        operations->push_back(Engine::SceneManager::LoadSceneAdditive(name));
    }
    // The map takes its share before the next line moves the pointer away.
    m_loadedScenes[key] = operations;
    StartRoutine(WaitForScenario(std::move(operations), std::move(scenarioLoaded)));
    return true;
}

Engine::Routine SceneHandler::WaitForScenario(std::shared_ptr<Operations> operations, Action scenarioLoaded)
{
    // At least one frame: the requests are carried out at the start of the next one. A load the
    // engine spreads over frames keeps the scenario coming up until every scene is there.
    do
    {
        co_await Engine::NextFrame();
    } while (AnyPending(*operations));
    // Reset before the callback, so the callback may itself load another scenario or unload this
    // one.
    m_loading.reset();
    if (scenarioLoaded)
        scenarioLoaded();
    // Cleared after the callback, which can therefore still read the last root's direction.
    m_nextRootForward = Engine::Vec3::ZERO;
}

void SceneHandler::RegisterRoot(SceneRoot* newSceneRoot)
{
    if (!newSceneRoot)
        return;
    m_nextRootForward = Engine::Vec3::Normalize(newSceneRoot->EndPointForward());
    // Chains the roots: one at z 125 with an end point of 40 moves the next position to 165. This
    // happens before the key check, so a root outside any scenario moves it too.
    m_nextRootPosition = newSceneRoot->GetTransform()->Position() + newSceneRoot->EndPoint();
    if (!m_currentLoadingStage)
    {
        Engine::Log::Warning("SceneHandler: root '" + newSceneRoot->GetGameObject()->Name() +
                             "' came up outside any scenario; it is placed but not kept");
        return;
    }
    m_loadedSceneRoots[*m_currentLoadingStage].emplace_back(newSceneRoot);
}

const std::vector<Engine::Ref<SceneRoot>>&
SceneHandler::GetAllRootsForScenario(const std::string& scenarioId) const
{
    // Uses find, because indexing would add an entry for an unknown key and is not possible in a
    // const method.
    auto found = m_loadedSceneRoots.find(scenarioId);
    return found == m_loadedSceneRoots.end() ? NO_ROOTS : found->second;
}

const std::vector<std::string>& SceneHandler::GetSceneNamesForScenario(const std::string& key) const
{
    auto found = m_loadedSceneNames.find(key);
    return found == m_loadedSceneNames.end() ? NO_NAMES : found->second;
}

std::vector<Engine::Scene> SceneHandler::GetScenesForScenario(const std::string& key) const
{
    std::vector<Engine::Scene> scenes;
    auto found = m_loadedScenes.find(key);
    if (found == m_loadedScenes.end())
        return scenes;
    // Scenes that are still pending or failed to load are left out, so the result can be shorter
    // than the list of names.
    for (const std::shared_ptr<Engine::SceneOperation>& operation : *found->second)
        if (operation->Succeeded() && operation->GetScene().IsValid())
            scenes.push_back(operation->GetScene());
    return scenes;
}

void SceneHandler::UnloadScenario(const std::string& key, Action callback)
{
    if (m_loading && *m_loading == key)
    {
        Engine::Log::Error("SceneHandler: scenario '" + key +
                           "' is still loading; it cannot be unloaded yet");
        return;
    }
    // Only a warning: the steps below do nothing for an unknown key, and the callback still runs.
    if (!HasScenario(key))
        Engine::Log::Warning("SceneHandler: no scenario '" + key + "' to unload");
    // Must run before the erasures, since it finds the roots and operations through those maps.
    // The layout position is not touched, so the next load continues from the old end unless told
    // otherwise.
    UnloadStage(key);
    m_loadedSceneNames.erase(key);
    m_loadedSceneRoots.erase(key);
    m_loadedScenes.erase(key);
    StartRoutine(CallNextFrame(std::move(callback)));
}

void SceneHandler::UnloadAll(Action callback)
{
    // The callback is dropped here, so callers waiting for it must make sure that no load is
    // running.
    if (m_loading)
    {
        Engine::Log::Error("SceneHandler: '" + *m_loading + "' is still coming up; nothing is unloaded yet");
        return;
    }
    for (const auto& [key, names] : m_loadedSceneNames)
        UnloadStage(key);
    m_loadedSceneNames.clear();
    m_loadedSceneRoots.clear();
    m_loadedScenes.clear();
    StartRoutine(CallNextFrame(std::move(callback)));
}

void SceneHandler::UnloadStage(const std::string& scenarioid)
{
    // A root may have been destroyed already, in which case its reference gives null and is
    // skipped.
    if (auto roots = m_loadedSceneRoots.find(scenarioid); roots != m_loadedSceneRoots.end())
        for (const Engine::Ref<SceneRoot>& root : roots->second)
            if (SceneRoot* live = root.Get())
                Engine::Destroy(live->GetGameObject());
    // By instance and whether or not a root registered: the scenes go even when a root was
    // missing, and a second copy of the same scene is left alone.
    auto scenes = m_loadedScenes.find(scenarioid);
    if (scenes == m_loadedScenes.end())
        return;
    for (const std::shared_ptr<Engine::SceneOperation>& operation : *scenes->second)
        if (operation->Succeeded() && operation->GetScene().IsValid())
            Engine::SceneManager::UnloadSceneAsync(operation->GetScene());
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could dangle by the next frame.
Engine::Routine SceneHandler::CallNextFrame(Action callback)
{
    co_await Engine::NextFrame();
    if (callback)
        callback();
}

} // namespace MWGameplay
