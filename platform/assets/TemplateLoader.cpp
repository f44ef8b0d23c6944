/*
 * Builds a template's hierarchy from one JSON object in the template scene: objects first, then
 * field values, then the end of construction. The root pointer stays null on every failure.
 */
#include "platform/assets/TemplateLoader.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/HierarchyBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Engine
{

LoadResult TemplateLoader::Load(const std::string& resourcePath, const std::string& file, GameObject*& root)
{
    root = nullptr;
    nlohmann::json document;
    if (LoadResult read = AssetDatabase::ReadJson(file, document); !read)
        return read;
    if (!document.is_object())
        return LoadResult::Fail(file + ": a template file holds one object, got " +
                                (document.is_array() ? std::string("an array") : document.dump()));

    // The default name is the last part of the path: "UI/Button" gives "Button".
    const size_t slash = resourcePath.rfind('/');
    const std::string defaultName =
        slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    HierarchyBuilder builder(file, World::TemplateScene());
    // ApplyFields runs only once AddObject has worked; a failure of either one discards what was
    // built so far.
    if (!builder.AddObject(document, defaultName) || !builder.ApplyFields())
    {
        builder.Discard();
        return LoadResult::Fail(builder.Error());
    }
    root = builder.Roots().front().Get();
    World::Get().FinishConstruction(root); // a template stays inactive; this only ends its build
    return LoadResult::Ok();
}

} // namespace Engine
