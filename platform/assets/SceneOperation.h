#pragma once
// A scene request of SceneManager: what was asked for, and, once carried out (at step 2 of the
// next frame), whether it worked. Completed is sent once, when the request is done either way.

#include "platform/events/Event.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <string>

namespace Engine
{

class SceneOperation
{
public:
    enum class Kind : int32_t
    {
        LOAD_ADDITIVE = 0,
        LOAD_SINGLE = 1,
        UNLOAD = 2,
    };

    SceneOperation(Kind kind, std::string sceneName, Scene scene = Scene());
    SceneOperation(const SceneOperation&) = delete;
    SceneOperation& operator=(const SceneOperation&) = delete;

    Kind GetKind() const { return m_kind; }
    const std::string& SceneName() const { return m_sceneName; }
    // The scene loaded (once done) or the scene asked to unload.
    Scene GetScene() const { return m_scene; }

    bool IsDone() const { return m_done; }
    bool Succeeded() const { return m_done && m_error.empty(); }
    bool Failed() const { return m_done && !m_error.empty(); }
    const std::string& Error() const { return m_error; }

    Event<> Completed;

private:
    friend class SceneManager;
    void Finish(Scene scene, std::string error);
    // Ends a request silently (the world is being reset): no listener is called.
    void Drop();

    Kind m_kind;
    std::string m_sceneName;
    Scene m_scene;
    std::string m_error;
    bool m_done = false;
};

} // namespace Engine
