/*
 * Loads the scene list of the current asset root and keeps it in one shared cache. Current
 * compares the cached generation with AssetDatabase's and, when they differ, reads the JSON and
 * hands it to Parse, which checks the entries and keeps them in file order. A failure leaves an
 * empty list that carries the error text.
 */
#include "platform/assets/BuildList.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/LoadMessages.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <unordered_set>

namespace Engine
{
namespace
{
struct Cached
{
    BuildList list;
    uint64_t generation = 0;
};
} // namespace

const BuildList& BuildList::Current()
{
    // Callers get a reference to this one object, so a reload after SetRoot changes the list they
    // still hold.
    static Cached cached;
    if (cached.generation != AssetDatabase::Generation())
    {
        // Stored before the read, so a failed load is not tried and logged again until the root
        // changes.
        cached.generation = AssetDatabase::Generation();
        cached.list = BuildList();
        nlohmann::json document;
        LoadResult result = AssetDatabase::ReadJson(AssetDatabase::BUILD_LIST_FILE, document);
        if (result)
            result = Parse(document, AssetDatabase::BUILD_LIST_FILE, cached.list);
        if (!result)
        {
            // Parse may have added names before it met a bad entry; a partial list would give
            // wrong build indices.
            cached.list = BuildList();
            cached.list.m_error = result.Error();
            Log::Error(result.Error());
        }
    }
    return cached.list;
}

int32_t BuildList::IndexOf(std::string_view sceneName) const
{
    auto it = std::find(m_names.begin(), m_names.end(), sceneName);
    return it == m_names.end() ? -1 : static_cast<int32_t>(it - m_names.begin());
}

const std::string& BuildList::MainScene() const
{
    static const std::string NONE;
    return m_names.empty() ? NONE : m_names.front();
}

LoadResult BuildList::Parse(const nlohmann::json& document, std::string_view fileView, BuildList& out)
{
    const std::string file(fileView);
    out = BuildList();
    if (!document.is_object() || document.size() != 1 || !document.contains("scenes") ||
        !document["scenes"].is_array())
        return LoadResult::Fail(file + ": expected {\"scenes\": [\"<name>\", ...]}, got " +
                                LoadMessages::Describe(document));
    const nlohmann::json& scenes = document["scenes"];
    // Names must be unique because IndexOf finds the first match, so a second copy's index could
    // never be returned.
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < scenes.size(); ++i)
    {
        const std::string where = file + ": scenes[" + std::to_string(i) + "]: ";
        if (!scenes[i].is_string())
            return LoadResult::Fail(where + "expected a scene name, got " +
                                    LoadMessages::Describe(scenes[i]));
        std::string name = scenes[i].get<std::string>();
        std::string problem;
        if (!AssetDatabase::IsValidSceneName(name, problem))
            return LoadResult::Fail(where + problem);
        if (!seen.insert(name).second)
            return LoadResult::Fail(where + "'" + name + "' is listed twice");
        out.m_names.push_back(std::move(name));
    }
    return LoadResult::Ok();
}

} // namespace Engine
