/*
 * Ends a scene request at most once; whichever of Finish or Drop runs first wins.
 */
#include "platform/assets/SceneOperation.h"

namespace Engine
{

SceneOperation::SceneOperation(Kind kind, std::string sceneName, Scene scene)
    : m_kind(kind), m_sceneName(std::move(sceneName)), m_scene(scene)
{
}

void SceneOperation::Finish(Scene scene, std::string error)
{
    if (m_done)
        return;
    m_scene = scene;
    m_error = std::move(error);
    m_done = true;
    // m_done is already set here, so listeners see the outcome and a nested Finish returns early.
    Completed.Send();
}

void SceneOperation::Drop()
{
    if (m_done)
        return;
    m_error = "dropped: the world was reset";
    m_done = true;
    Completed.Clear();
}

} // namespace Engine
