#pragma once
// Where authored data lives and how its files are read. Paths in messages and in the API are
// relative to the asset root:
//   Scenes/<Name>.scene.json             a scene
//   Scenes/build.json                    the build list
//   Resources/<path>.template.json       a template ("Prefabs/Enemy")
//   Resources/<path>.asset.json          a settings asset ("ConfigParams")
// The root defaults to the repository's assets/ folder (SQUAD_ASSET_DIR); tests and the app's
// --assets option set another. Files are JSON; // and /* */ comments are allowed.

#include "platform/assets/LoadResult.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{

class AssetDatabase
{
public:
    static const std::filesystem::path& Root();
    // Caches of loaded data (resources, the build list) notice the change and start again.
    static void SetRoot(std::filesystem::path root);
    static void SetDefaultRoot();
    static const char* DefaultRoot();
    // Grows on every SetRoot.
    static uint64_t Generation();

    static std::string SceneFile(std::string_view sceneName);
    static std::string ResourceFile(std::string_view resourcePath, std::string_view suffix);
    static constexpr const char* BUILD_LIST_FILE = "Scenes/build.json";
    static constexpr const char* TEMPLATE_SUFFIX = ".template.json";
    static constexpr const char* SETTINGS_SUFFIX = ".asset.json";

    // A resource path is relative, '/'-separated, without empty, "." or ".." parts, backslashes
    // or control characters. A scene name is one such part.
    static bool IsValidResourcePath(std::string_view path, std::string& problem);
    static bool IsValidSceneName(std::string_view name, std::string& problem);

    static bool Exists(const std::string& relativeFile);
    // Reads and parses a file given relative to the root. Errors start with the relative path.
    static LoadResult ReadJson(const std::string& relativeFile, nlohmann::json& out);
    // Parses text as the file `label`. Refuses nesting deeper than MAX_DEPTH.
    static LoadResult ParseJson(std::string_view label, std::string_view text, nlohmann::json& out);

    static constexpr int MAX_DEPTH = 128;
    static constexpr uintmax_t MAX_FILE_BYTES = 64u << 20;
};

} // namespace Engine
