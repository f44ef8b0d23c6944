#pragma once
// Packaged assets loaded by resource path, cached by path until World::Reset (or a change of
// the asset root):
//   templates        Resources/<path>.template.json -> a GameObject hierarchy kept in
//                    World::TemplateScene() (never active; copy it with Instantiate)
//   settings assets  Resources/<path>.asset.json    -> a SettingsAsset owned by the cache
//   other kinds      added by suffix with AddAssetKind (animation controllers, sound banks)
//
// Load<T> logs an error and returns null when the asset is missing, broken or of another type.
// The Try... forms return the error instead of logging it; loaders use them so that a nested
// failure is reported once, in the message of the file that asked for it.

#include "platform/assets/LoadResult.h"
#include "platform/assets/SettingsAsset.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

class Resources
{
public:
    // T is GameObject (a template's root), a component type (that component on a template's
    // root), a settings-asset type, or a type of an added asset kind.
    template <class T> static T* Load(std::string_view path)
    {
        if constexpr (std::is_same_v<T, GameObject>)
            return LoadTemplate(path);
        else if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(LoadTemplateComponent(path, &Fields::Accepts<T>, typeid(T).name()));
        else
            return dynamic_cast<T*>(LoadObject(path, &Fields::Accepts<T>, typeid(T).name()));
    }

    static GameObject* LoadTemplate(std::string_view path);

    // The first loaded settings asset of type T, in load order; null if none is loaded.
    template <class T> static T* FindLoaded()
    {
        for (Object* object : LoadedObjects())
            if (T* match = dynamic_cast<T*>(object))
                return match;
        return nullptr;
    }
    // A settings asset of registered type T: the first loaded one, or else the first file under
    // Resources/ (in path order) whose "type" is T's registered name. Null (error logged) if none.
    template <class T> static T* FindOrLoadByType()
    {
        static_assert(std::is_base_of_v<SettingsAsset, T>);
        return static_cast<T*>(FindOrLoadSettingsOfType(SettingsTypeOf<T>()));
    }

    static bool IsLoaded(std::string_view path);
    static size_t LoadedCount();
    // Destroys every cached template and asset. Objects copied from templates are not touched.
    static void UnloadAll();

    static LoadResult TryLoadTemplate(std::string_view path, GameObject*& out);
    static LoadResult TryLoadSettings(std::string_view path, SettingsAsset*& out);
    // Any kind of asset at `path` that `accepts` takes (for a component type, the component on a
    // template's root). `typeName` is the typeid name of the wanted type, for messages.
    static LoadResult TryLoadAsset(std::string_view path, bool (*accepts)(Object*), const char* typeName,
                                   Object*& out);

    // A loader for another kind of asset: given the resource path and the file (relative to the
    // asset root), makes the asset or says why not. Kinds stay added across resets.
    using AssetLoader = std::function<LoadResult(const std::string& path, const std::string& file,
                                                 std::unique_ptr<Object>& out)>;
    static void AddAssetKind(std::string fileSuffix, AssetLoader loader);

private:
    static Object* LoadObject(std::string_view path, bool (*accepts)(Object*), const char* typeName);
    static Component* LoadTemplateComponent(std::string_view path, bool (*accepts)(Object*),
                                            const char* typeName);
    static Object* FindOrLoadSettingsOfType(const SettingsType& type);
    static std::vector<Object*> LoadedObjects();
    static LoadResult TryLoadOwned(const std::string& path, const std::string& file,
                                   const std::function<LoadResult(std::unique_ptr<Object>&)>& load,
                                   Object*& out);
};

} // namespace Engine
