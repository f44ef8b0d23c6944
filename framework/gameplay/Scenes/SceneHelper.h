#pragma once
// Scene utilities for tools and debug code, over the engine's scene manager and build list.
// Requests are carried out at the start of the next frame, as every scene request is.

#include <cstdint>
#include <string>
#include <vector>

namespace MWGameplay
{

class SceneHelper
{
public:
    enum class LoadSceneMode : int32_t
    {
        SINGLE = 0,
        ADDITIVE = 1,
    };

    // Loads the active scene again by name, replacing every loaded scene.
    static void ReloadScene();
    // False (nothing requested) when the build has no scene of that name.
    static bool LoadSceneByName(const std::string& m_name, LoadSceneMode mode);
    static bool IsSceneValid(const std::string& m_name);
    // Starts unloading the first loaded scene of that name; false if none is loaded.
    static bool UnloadScene(const std::string& m_name);
    // The build's scene names in build order.
    static std::vector<std::string> GetAllSceneNamesInBuildIndex();
};

} // namespace MWGameplay
