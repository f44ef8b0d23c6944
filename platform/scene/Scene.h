#pragma once
// A handle to a loaded scene. Scenes are containers of root objects; a handle stays valid
// (IsValid) while its scene is loaded and reads invalid after it is unloaded, even if another
// scene of the same name is loaded later.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class GameObject;

class Scene
{
public:
    Scene() = default;

    bool IsValid() const;
    bool IsLoaded() const { return IsValid(); }
    const std::string& Name() const;
    const std::string& Path() const;
    int32_t BuildIndex() const;
    // The root objects in order (empty for an invalid handle).
    const std::vector<GameObject*>& RootObjects() const;
    size_t RootCount() const { return RootObjects().size(); }

    int32_t Handle() const { return m_handle; }
    bool IsTemplate() const { return m_handle == TEMPLATE_HANDLE; }

    friend bool operator==(const Scene&, const Scene&) = default;

    static constexpr int32_t TEMPLATE_HANDLE = -1;

private:
    friend class World;
    explicit Scene(int32_t handle) : m_handle(handle) {}
    int32_t m_handle = 0; // 0: no scene
};

} // namespace Engine
