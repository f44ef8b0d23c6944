/*
 * Loads files under Resources/ on demand and keeps the results in one static cache. A load checks
 * the path, looks in the cache, refuses a path that is already being loaded, checks that the file
 * exists, runs the loader and stores the result only if that succeeded. Templates are held through
 * Ref, since the World can destroy them, while settings and added kinds are owned by the cache.
 * The Try functions return errors and the Load functions log them. Access through CurrentCache
 * drops the whole cache when the asset root has changed.
 */
#include "platform/assets/Resources.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/LoadMessages.h"
#include "platform/assets/SettingsLoader.h"
#include "platform/assets/TemplateLoader.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

namespace Engine
{
namespace
{
// A kind of asset added with AddAssetKind. Kinds are tried in the order they were added, after
// templates and settings.
struct AssetKind
{
    // Appended to the resource path to get the file, and also to form the cache key.
    std::string suffix;
    Resources::AssetLoader loader;
};

// Cached objects together with the loading state. UnloadAll empties the two object stores but
// leaves `kinds` and `hooked` as they are.
struct Cache
{
    // The AssetDatabase generation that the cached objects were loaded under.
    uint64_t generation = 0;
    // A Ref may turn null while its entry stays, so readers must test the Ref as well as the key.
    std::unordered_map<std::string, Ref<GameObject>> templates;
    std::vector<std::pair<std::string, std::unique_ptr<Object>>> owned; // load order
    std::vector<std::string> loading;                                   // paths being loaded, outermost first
    std::vector<AssetKind> kinds;
    // Set once the reset hook is added, so that it is added a single time.
    bool hooked = false;
};

// The cache without the generation check. UnloadAll uses this one, because CurrentCache itself
// calls UnloadAll.
Cache& RawCache()
{
    static Cache cache;
    return cache;
}

// The cache for the current asset root, hooked to World::Reset on first use.
Cache& CurrentCache()
{
    Cache& cache = RawCache();
    if (!cache.hooked)
    {
        cache.hooked = true;
        cache.generation = AssetDatabase::Generation();
        World::Get().AddResetHook([] { Resources::UnloadAll(); });
    }
    // UnloadAll stores the new generation before it destroys anything, so a call that comes back
    // here during the unloading finds equal numbers and does not start another.
    if (cache.generation != AssetDatabase::Generation())
        Resources::UnloadAll();
    return cache;
}

// Linear search by key. The key is the bare path for settings, and path plus suffix for added
// kinds.
Object* FindOwned(Cache& cache, const std::string& path)
{
    for (auto& [key, object] : cache.owned)
        if (key == path)
            return object.get();
    return nullptr;
}

// Guards against a file that (through others) needs itself to load.
LoadResult CheckNotLoading(Cache& cache, const std::string& path)
{
    if (std::find(cache.loading.begin(), cache.loading.end(), path) == cache.loading.end())
        return LoadResult::Ok();
    // With 'A' and 'B' in `loading` and 'A' asked for again, the chain reads 'A' -> 'B' -> 'A',
    // outermost first.
    std::string chain;
    for (const std::string& step : cache.loading)
        chain += "'" + step + "' -> ";
    return LoadResult::Fail("asset '" + path + "' refers to itself (" + chain + "'" + path + "')");
}

LoadResult ValidPath(std::string_view path)
{
    std::string problem;
    if (!AssetDatabase::IsValidResourcePath(path, problem))
        return LoadResult::Fail("invalid resource path: " + problem);
    return LoadResult::Ok();
}

// Words for the "is ..., not a ..." message of TryLoadAsset.
std::string KindOf(Object& asset)
{
    if (dynamic_cast<GameObject*>(&asset))
        return "a template";
    if (auto* settings = dynamic_cast<SettingsAsset*>(&asset))
        return "a " + (settings->Type() ? settings->Type()->name : std::string("settings")) +
               " settings asset";
    return "an asset of another kind";
}
} // namespace

// TryLoadTemplate clears `root` first, so a failure gives null here.
GameObject* Resources::LoadTemplate(std::string_view path)
{
    GameObject* root = nullptr;
    LoadResult result = TryLoadTemplate(path, root);
    if (!result)
        Log::Error(result.Error());
    return root;
}

Object* Resources::LoadObject(std::string_view path, bool (*accepts)(Object*), const char* typeName)
{
    Object* asset = nullptr;
    LoadResult result = TryLoadAsset(path, accepts, typeName, asset);
    if (!result)
        Log::Error(result.Error());
    return asset;
}

// Returns the first component in the root's order that `accepts` takes. Children are not searched.
Component* Resources::LoadTemplateComponent(std::string_view path, bool (*accepts)(Object*),
                                            const char* typeName)
{
    // LoadTemplate has already logged the reason for a null root, so nothing more is logged for
    // it.
    GameObject* root = LoadTemplate(path);
    if (!root)
        return nullptr;
    for (const auto& component : root->Components())
        if (accepts(component.get()))
            return component.get();
    Log::Error("template '" + std::string(path) + "' has no " + LoadMessages::TypeName(typeName) +
               " component on its root");
    return nullptr;
}

// Finds or loads the template at a path. `out` is null unless the result is Ok.
LoadResult Resources::TryLoadTemplate(std::string_view pathView, GameObject*& out)
{
    out = nullptr;
    if (LoadResult valid = ValidPath(pathView); !valid)
        return valid;
    const std::string path(pathView);
    Cache& cache = CurrentCache();
    if (auto it = cache.templates.find(path); it != cache.templates.end())
    {
        if (GameObject* root = it->second.Get())
        {
            out = root;
            return LoadResult::Ok();
        }
        cache.templates.erase(it); // destroyed by someone: load it again
    }
    // Checked after the cache lookup: a path still being loaded has no live entry yet, so without
    // this a cycle of references would recurse without end.
    if (LoadResult guard = CheckNotLoading(cache, path); !guard)
        return guard;
    const std::string file = AssetDatabase::ResourceFile(path, AssetDatabase::TEMPLATE_SUFFIX);
    if (!AssetDatabase::Exists(file))
        return LoadResult::Fail("template '" + path + "' not found (no file " + file + ")");

    // Nested loads push and pop in stack order. The pop comes before the result is tested, so a
    // failed load does not leave its path behind and make the next attempt look like a cycle.
    cache.loading.push_back(path);
    GameObject* root = nullptr;
    LoadResult result = TemplateLoader::Load(path, file, root);
    cache.loading.pop_back();
    if (!result)
        return result;
    // Only a successful load is stored, so a failed path is read again on the next request.
    cache.templates[path] = root;
    out = root;
    return LoadResult::Ok();
}

// The shared path for assets owned by the cache. `path` is the cache key and the name in messages,
// `load` makes the object, and callers have validated the resource path beforehand.
LoadResult Resources::TryLoadOwned(const std::string& path, const std::string& file,
                                   const std::function<LoadResult(std::unique_ptr<Object>&)>& load,
                                   Object*& out)
{
    Cache& cache = CurrentCache();
    if (Object* cached = FindOwned(cache, path))
    {
        out = cached;
        return LoadResult::Ok();
    }
    if (LoadResult guard = CheckNotLoading(cache, path); !guard)
        return guard;
    if (!AssetDatabase::Exists(file))
        return LoadResult::Fail("asset '" + path + "' not found (no file " + file + ")");
    cache.loading.push_back(path);
    std::unique_ptr<Object> asset;
    LoadResult result = load(asset);
    cache.loading.pop_back();
    if (!result)
        return result;
    out = asset.get();
    // Added when the load ends, so an asset loaded on behalf of another stands before it in
    // `owned`. Growth of the vector moves the unique_ptrs but not the objects, so pointers handed
    // out earlier stay valid.
    cache.owned.emplace_back(path, std::move(asset));
    return LoadResult::Ok();
}

LoadResult Resources::TryLoadSettings(std::string_view pathView, SettingsAsset*& out)
{
    out = nullptr;
    if (LoadResult valid = ValidPath(pathView); !valid)
        return valid;
    const std::string path(pathView);
    const std::string file = AssetDatabase::ResourceFile(path, AssetDatabase::SETTINGS_SUFFIX);
    Object* asset = nullptr;
    LoadResult result = TryLoadOwned(
        path, file,
        [&](std::unique_ptr<Object>& made)
        {
            // A unique_ptr to SettingsAsset cannot bind to the unique_ptr<Object>& parameter, so
            // the loader fills a local one that is then moved over.
            std::unique_ptr<SettingsAsset> settings;
            LoadResult loaded = SettingsLoader::Load(path, file, settings);
            made = std::move(settings);
            return loaded;
        },
        asset);
    if (!result)
        return result;
    // `owned` holds other kinds as well, so the type of the entry is checked and not assumed.
    out = dynamic_cast<SettingsAsset*>(asset);
    if (!out)
        return LoadResult::Fail("asset '" + path + "' is not a settings asset");
    return LoadResult::Ok();
}

// Tries the template, then the settings asset, then the added kinds, and returns the first that
// `accepts` takes. Several files may share a path: one of the wrong type lets the search go on,
// but one that fails to load ends it with its error.
LoadResult Resources::TryLoadAsset(std::string_view pathView, bool (*accepts)(Object*), const char* typeName,
                                   Object*& out)
{
    out = nullptr;
    if (LoadResult valid = ValidPath(pathView); !valid)
        return valid;
    const std::string path(pathView);
    // Describes the last asset found that was not accepted. If still empty at the end, no file
    // existed at all, which gets a different message.
    std::string foundKind;

    if (AssetDatabase::Exists(AssetDatabase::ResourceFile(path, AssetDatabase::TEMPLATE_SUFFIX)))
    {
        GameObject* root = nullptr;
        if (LoadResult result = TryLoadTemplate(path, root); !result)
            return result;
        if (accepts(root))
            out = root;
        // The root itself has precedence; its components are tried only while `out` is null.
        for (size_t i = 0; !out && i < root->Components().size(); ++i)
            if (accepts(root->Components()[i].get()))
                out = root->Components()[i].get();
        if (out)
            return LoadResult::Ok();
        foundKind = "a template";
    }
    if (AssetDatabase::Exists(AssetDatabase::ResourceFile(path, AssetDatabase::SETTINGS_SUFFIX)))
    {
        SettingsAsset* settings = nullptr;
        if (LoadResult result = TryLoadSettings(path, settings); !result)
            return result;
        if (accepts(settings))
        {
            out = settings;
            return LoadResult::Ok();
        }
        foundKind = KindOf(*settings);
    }
    // Copied: a loader may add kinds.
    const std::vector<AssetKind> kinds = CurrentCache().kinds;
    for (const AssetKind& kind : kinds)
    {
        const std::string file = AssetDatabase::ResourceFile(path, kind.suffix);
        if (!AssetDatabase::Exists(file))
            continue;
        Object* asset = nullptr;
        // The suffix in the key keeps this asset apart from a settings asset, or another kind,
        // with the same resource path.
        LoadResult result = TryLoadOwned(
            path + kind.suffix, file,
            [&](std::unique_ptr<Object>& made) { return kind.loader(path, file, made); }, asset);
        if (!result)
            return result;
        if (accepts(asset))
        {
            out = asset;
            return LoadResult::Ok();
        }
        foundKind = KindOf(*asset);
    }
    if (foundKind.empty())
        return LoadResult::Fail("no asset '" + path + "' (no file Resources/" + path +
                                AssetDatabase::TEMPLATE_SUFFIX + " or Resources/" + path +
                                AssetDatabase::SETTINGS_SUFFIX + ")");
    return LoadResult::Fail("asset '" + path + "' is " + foundKind + ", not a " +
                            LoadMessages::TypeName(typeName));
}

// Looks through the loaded assets first and reads files only if none matches. A type with an empty
// name is refused, because files are matched by that name.
Object* Resources::FindOrLoadSettingsOfType(const SettingsType& type)
{
    if (type.name.empty())
    {
        Log::Error(std::string("Resources: settings type ") + LoadMessages::TypeName(type.typeInfo->name()) +
                   " is not registered");
        return nullptr;
    }
    for (Object* object : LoadedObjects())
        if (auto* settings = dynamic_cast<SettingsAsset*>(object); settings && settings->Type() == &type)
            return settings;

    const std::filesystem::path folder = AssetDatabase::Root() / "Resources";
    std::vector<std::string> candidates;
    std::error_code error;
    const std::string suffix = AssetDatabase::SETTINGS_SUFFIX;
    // The error_code forms do not throw: a missing Resources folder gives no candidates and ends
    // in the error at the bottom.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        const std::string relative = it->path().lexically_relative(folder).generic_string();
        // "Config/Game.asset.json" has 22 characters and the suffix 11, which leaves the path
        // "Config/Game". A name that is nothing but the suffix is left out.
        if (it->is_regular_file(error) && relative.size() > suffix.size() && relative.ends_with(suffix))
            candidates.push_back(relative.substr(0, relative.size() - suffix.size()));
    }
    // Directory iteration has no specified order, so sorting makes the choice the same on each
    // machine.
    std::sort(candidates.begin(), candidates.end());
    for (const std::string& path : candidates)
    {
        nlohmann::json document;
        const std::string file = AssetDatabase::ResourceFile(path, suffix);
        // Only the "type" key is looked at here. Files that cannot be read, or hold something
        // other than an object, are passed over without a message.
        if (!AssetDatabase::ReadJson(file, document) || !document.is_object())
            continue;
        auto typeField = document.find("type");
        if (typeField == document.end() || *typeField != type.name)
            continue;
        SettingsAsset* settings = nullptr;
        LoadResult result = TryLoadSettings(path, settings);
        if (!result)
        {
            // The first file of the right type decides: if it fails to load, later candidates are
            // not tried.
            Log::Error(result.Error());
            return nullptr;
        }
        return settings;
    }
    Log::Error("Resources: no settings asset of type " + type.name + " under Resources/");
    return nullptr;
}

std::vector<Object*> Resources::LoadedObjects()
{
    std::vector<Object*> objects;
    for (auto& [path, object] : CurrentCache().owned)
        objects.push_back(object.get());
    return objects;
}

bool Resources::IsLoaded(std::string_view pathView)
{
    Cache& cache = CurrentCache();
    const std::string path(pathView);
    auto it = cache.templates.find(path);
    return (it != cache.templates.end() && it->second) || FindOwned(cache, path);
}

size_t Resources::LoadedCount()
{
    Cache& cache = CurrentCache();
    size_t count = cache.owned.size();
    // Entries whose template was destroyed elsewhere are still in the map but do not count.
    for (const auto& [path, root] : cache.templates)
        count += root ? 1 : 0;
    return count;
}

void Resources::UnloadAll()
{
    Cache& cache = RawCache();
    cache.generation = AssetDatabase::Generation();
    // Both stores are moved out before anything is destroyed, so code that runs during destruction
    // and calls Resources meets an empty cache, not a container being iterated.
    auto templates = std::move(cache.templates);
    cache.templates.clear();
    for (auto& [path, root] : templates)
        if (GameObject* object = root.Get())
            World::Get().DestroyImmediate(object);
    // Owned assets go after the templates, whose components may still refer to them.
    auto owned = std::move(cache.owned);
    cache.owned.clear();
    owned.clear();
}

void Resources::AddAssetKind(std::string fileSuffix, AssetLoader loader)
{
    CurrentCache().kinds.push_back(AssetKind{std::move(fileSuffix), std::move(loader)});
}

} // namespace Engine
