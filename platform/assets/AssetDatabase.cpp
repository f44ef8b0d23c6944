/*
 * Maps scene and resource names to files under one root folder and loads JSON from them. The root
 * and its generation number live in one shared state, and SetRoot raises the number so that
 * holders of loaded data can tell that the root changed. ReadJson checks the file and its size,
 * then hands the text to ParseJson; both report failure through the LoadResult instead of throwing
 * JSON errors.
 */
#include "platform/assets/AssetDatabase.h"

#include <fstream>
#include <sstream>
#include <system_error>

#ifndef SQUAD_ASSET_DIR
// Used only when the build does not define the folder itself; being relative, it depends on the
// working directory.
#define SQUAD_ASSET_DIR "assets"
#endif

namespace Engine
{
namespace
{
struct RootState
{
    std::filesystem::path root = SQUAD_ASSET_DIR;
    uint64_t generation = 1;
};

// The state is created on first use, so code that runs during static initialisation can already
// call it.
RootState& State()
{
    static RootState state;
    return state;
}

// Thrown by ParseJson's depth check. It is unrelated to nlohmann's exceptions, so it gets its own
// catch and message.
struct TooDeep
{
};

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest is plain.
std::string PlainParseMessage(const char* what)
{
    std::string text = what;
    size_t close = text.find("] ");
    return close == std::string::npos ? text : text.substr(close + 2);
}
} // namespace

const std::filesystem::path& AssetDatabase::Root()
{
    return State().root;
}

void AssetDatabase::SetRoot(std::filesystem::path root)
{
    State().root = std::move(root);
    // Goes up even when the new root equals the old one; SetDefaultRoot compares first to avoid a
    // needless change.
    ++State().generation;
}

void AssetDatabase::SetDefaultRoot()
{
    if (State().root != DefaultRoot())
        SetRoot(DefaultRoot());
}

const char* AssetDatabase::DefaultRoot()
{
    return SQUAD_ASSET_DIR;
}

uint64_t AssetDatabase::Generation()
{
    return State().generation;
}

std::string AssetDatabase::SceneFile(std::string_view sceneName)
{
    return "Scenes/" + std::string(sceneName) + ".scene.json";
}

std::string AssetDatabase::ResourceFile(std::string_view resourcePath, std::string_view suffix)
{
    return "Resources/" + std::string(resourcePath) + std::string(suffix);
}

bool AssetDatabase::IsValidResourcePath(std::string_view path, std::string& problem)
{
    if (path.empty())
    {
        problem = "the path is empty";
        return false;
    }
    size_t start = 0;
    // The <= lets a trailing slash be caught: for "a/" the second pass starts at 2, the path's
    // size, and finds an empty part.
    while (start <= path.size())
    {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
        {
            problem = "'" + std::string(path) + "' has an empty, '.' or '..' part";
            return false;
        }
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    for (char c : path)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20)
        {
            problem = "'" + std::string(path) + "' contains a backslash or a control character";
            return false;
        }
    return true;
}

bool AssetDatabase::IsValidSceneName(std::string_view name, std::string& problem)
{
    // A slash is allowed in resource paths, so it is refused here before the shared checks.
    if (name.find('/') != std::string_view::npos)
    {
        problem = "a scene name has no '/': '" + std::string(name) + "'";
        return false;
    }
    return IsValidResourcePath(name, problem);
}

bool AssetDatabase::Exists(const std::string& relativeFile)
{
    std::error_code error;
    // With an error code, a failed lookup gives false instead of an exception.
    return std::filesystem::is_regular_file(Root() / relativeFile, error);
}

LoadResult AssetDatabase::ReadJson(const std::string& relativeFile, nlohmann::json& out)
{
    const std::filesystem::path file = Root() / relativeFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return LoadResult::Fail(relativeFile + ": no such file under " + Root().string());
    // The size is checked before reading, so an oversized file is never loaded into memory.
    uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MAX_FILE_BYTES)
        return LoadResult::Fail(relativeFile + ": cannot read the file (" +
                                (error ? error.message() : std::string("larger than 64 MiB")) + ")");
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream && !stream.eof())
        return LoadResult::Fail(relativeFile + ": cannot read the file");
    // An empty file gets this far as empty text, which the parser reports as malformed JSON.
    return ParseJson(relativeFile, text.str(), out);
}

LoadResult AssetDatabase::ParseJson(std::string_view label, std::string_view text, nlohmann::json& out)
{
    // The parser calls this as it goes, so throwing here ends the parse at the first level that is
    // too deep. Returning true keeps the parsed value.
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&)
    {
        if (depth > MAX_DEPTH)
            throw TooDeep{};
        return true;
    };
    try
    {
        // The last two arguments turn on exceptions and let the text contain comments. `out` is
        // assigned only after a full parse, so a failure leaves it unchanged.
        out = nlohmann::json::parse(text.begin(), text.end(), limitDepth, true, true);
        return LoadResult::Ok();
    }
    catch (const nlohmann::json::exception& e)
    {
        return LoadResult::Fail(std::string(label) + ": malformed JSON: " + PlainParseMessage(e.what()));
    }
    catch (const TooDeep&)
    {
        return LoadResult::Fail(std::string(label) + ": malformed JSON: nested deeper than " +
                                std::to_string(MAX_DEPTH) + " levels");
    }
}

} // namespace Engine
