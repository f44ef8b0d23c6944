#pragma once
// The ordered list of scenes that make up the build, from Scenes/build.json:
//   { "scenes": ["MainScene", "Stage1", "Stage2"] }
// The first is the main scene, which the app loads at start. A scene's build index is its
// position here. Read on first use for the current asset root; an unreadable list is logged
// once and reads as empty.

#include "platform/assets/LoadResult.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class BuildList
{
public:
    static const BuildList& Current();

    const std::vector<std::string>& SceneNames() const { return m_names; }
    size_t Count() const { return m_names.size(); }
    // -1 when the scene is not in the build.
    int32_t IndexOf(std::string_view sceneName) const;
    bool Contains(std::string_view sceneName) const { return IndexOf(sceneName) >= 0; }
    // The main scene, or empty if the list is empty.
    const std::string& MainScene() const;
    // Why the list is empty, when it failed to load.
    const std::string& Error() const { return m_error; }

    // Reads a build list document; `file` names it in messages.
    static LoadResult Parse(const nlohmann::json& document, std::string_view file, BuildList& out);

private:
    std::vector<std::string> m_names;
    std::string m_error;
};

} // namespace Engine
