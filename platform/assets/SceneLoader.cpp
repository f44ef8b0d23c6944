/*
 * Turns a scene document into a World scene in two stages. Prepare or PrepareFromText builds all
 * objects dormant, and Activate then brings them to life, so a broken file fails before any of its
 * objects has awoken. Build and BuildDocument only return errors; the public Prepare functions log
 * them once through Logged.
 */
#include "platform/assets/SceneLoader.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/HierarchyBuilder.h"
#include "platform/assets/LoadMessages.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Engine
{
namespace
{
LoadResult Logged(LoadResult result)
{
    if (!result)
        Log::Error(result.Error());
    return result;
}

// Adds the document's objects to the builder in file order. A missing "objects" key is an empty
// scene, while any other key is an error found before the first object is made.
LoadResult BuildDocument(const nlohmann::json& document, const std::string& file, HierarchyBuilder& builder)
{
    if (!document.is_object())
        return LoadResult::Fail(file + ": a scene file is an object with \"objects\", got " +
                                LoadMessages::Describe(document));
    for (const auto& [key, value] : document.items())
        if (key != "objects")
            return LoadResult::Fail(file + ": unknown key '" + key + "'; a scene file holds \"objects\"");
    auto objects = document.find("objects");
    if (objects == document.end())
        return LoadResult::Ok(); // an empty scene
    if (!objects->is_array())
        return LoadResult::Fail(file + ": \"objects\" must be an array, got " +
                                LoadMessages::Describe(*objects));
    for (const nlohmann::json& description : *objects)
        if (!builder.AddObject(description, "GameObject"))
            return LoadResult::Fail(builder.Error());
    // Fields wait until every object has been added, since a reference may name an object further
    // down the file.
    if (!builder.ApplyFields())
        return LoadResult::Fail(builder.Error());
    return LoadResult::Ok();
}
} // namespace

LoadResult SceneLoader::Prepare(std::string_view name, int32_t buildIndex, Prepared& out)
{
    std::string problem;
    if (!AssetDatabase::IsValidSceneName(name, problem))
        return Logged(LoadResult::Fail("scene '" + std::string(name) + "': " + problem));
    return Logged(Build(name, AssetDatabase::SceneFile(name), std::string(), true, buildIndex, out));
}

LoadResult SceneLoader::PrepareFromText(std::string_view name, std::string_view file, std::string_view text,
                                        int32_t buildIndex, Prepared& out)
{
    return Logged(Build(name, std::string(file), std::string(text), false, buildIndex, out));
}

LoadResult SceneLoader::Build(std::string_view name, const std::string& file, const std::string& text,
                              bool fromDisk, int32_t buildIndex, Prepared& out)
{
    out = Prepared{};
    nlohmann::json document;
    LoadResult parsed =
        fromDisk ? AssetDatabase::ReadJson(file, document) : AssetDatabase::ParseJson(file, text, document);
    // Parsing comes before CreateScene, so malformed text never makes a scene.
    if (!parsed)
        return parsed;

    World& world = World::Get();
    Scene scene = world.CreateScene(std::string(name), file, buildIndex);
    HierarchyBuilder builder(file, scene);
    LoadResult built = BuildDocument(document, file, builder);
    if (!built)
    {
        // Objects built so far are discarded before their scene is unloaded, which leaves nothing
        // of the failed file.
        builder.Discard();
        world.UnloadSceneImmediate(scene);
        return built;
    }
    out.scene = scene;
    out.roots = builder.Roots();
    return LoadResult::Ok();
}

void SceneLoader::Activate(Prepared& prepared)
{
    for (const Ref<GameObject>& root : prepared.roots)
        if (GameObject* object = root.Get())
            World::Get().FinishConstruction(object);
}

LoadResult SceneLoader::Load(std::string_view name, Scene* scene)
{
    Prepared prepared;
    LoadResult result = Prepare(name, -1, prepared);
    if (result)
        Activate(prepared);
    // After a failure this hands the caller a default Scene.
    if (scene)
        *scene = prepared.scene;
    return result;
}

} // namespace Engine
