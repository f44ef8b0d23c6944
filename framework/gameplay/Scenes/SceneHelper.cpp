/*
 * Forwards scene requests by name to the engine's scene manager and keeps no state of its own.
 * Loading by name is checked against the build list and unloading against the scenes that are
 * loaded; a failed check returns before any request is made.
 */
#include "framework/gameplay/Scenes/SceneHelper.h"

#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"

namespace MWGameplay
{

void SceneHelper::ReloadScene()
{
    const Engine::Scene active = Engine::SceneManager::GetActiveScene();
    if (!active.IsValid())
    {
        Engine::Log::Warning("SceneHelper: no active scene to reload");
        return;
    }
    Engine::SceneManager::LoadScene(active.Name());
}

bool SceneHelper::LoadSceneByName(const std::string& m_name, LoadSceneMode mode)
{
    if (!IsSceneValid(m_name))
        return false;
    // Every mode value other than SINGLE loads additively.
    if (mode == LoadSceneMode::SINGLE)
        Engine::SceneManager::LoadScene(m_name);
    else
        Engine::SceneManager::LoadSceneAdditive(m_name);
    return true;
}

bool SceneHelper::IsSceneValid(const std::string& m_name)
{
    // Index 0 is a valid scene, so the test is for a negative result and not for zero.
    return Engine::SceneManager::BuildIndexOf(m_name) >= 0;
}

bool SceneHelper::UnloadScene(const std::string& m_name)
{
    const Engine::Scene scene = Engine::SceneManager::GetSceneByName(m_name);
    if (!scene.IsValid())
        return false;
    Engine::SceneManager::UnloadSceneAsync(scene);
    return true;
}

std::vector<std::string> SceneHelper::GetAllSceneNamesInBuildIndex()
{
    return Engine::SceneManager::GetBuildList().SceneNames();
}

} // namespace MWGameplay
