/*
 * Answers scene queries by passing the stored handle to the world, so a Scene carries no scene
 * data of its own.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/World.h"

namespace Engine
{

bool Scene::IsValid() const
{
    // Handle 0 and the template handle, -1, are invalid without asking the world.
    return m_handle > 0 && World::Get().SceneExists(m_handle);
}

const std::string& Scene::Name() const
{
    return World::Get().SceneName(m_handle);
}

const std::string& Scene::Path() const
{
    return World::Get().ScenePath(m_handle);
}

int32_t Scene::BuildIndex() const
{
    return World::Get().SceneBuildIndex(m_handle);
}

const std::vector<GameObject*>& Scene::RootObjects() const
{
    return World::Get().SceneRoots(m_handle);
}

} // namespace Engine
