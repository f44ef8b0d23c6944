/*
 * Teaches Resources to load materials and meshes from JSON. Each file suffix is tied to one
 * LoadReflected instance, which reads the document, lets JsonFieldReader fill a new asset through
 * the asset's own Reflect, and hands it over. NoReferences stands in for the reference resolver
 * that the reader requires.
 */
#include "platform/render/RenderAssets.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/JsonReferences.h"
#include "platform/assets/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>

namespace Engine
{
namespace
{
// Materials and meshes are plain values: they name no other object or asset.
class NoReferences final : public JsonReferences
{
public:
    nlohmann::json WriteObject(ObjectId) override { return nullptr; }
    bool ReadObject(const nlohmann::json&, const ObjectField&, std::string& error) override
    {
        // Returning false with a message refuses the reference; LoadReflected puts the file's name
        // in front of the message when the read fails.
        error = "this kind of asset cannot refer to objects";
        return false;
    }
    nlohmann::json WriteAsset(const AssetField&) override { return nullptr; }
    bool ReadAsset(const nlohmann::json&, const AssetField&, std::string& error) override
    {
        error = "this kind of asset cannot refer to other assets";
        return false;
    }
};

template <class T>
LoadResult LoadReflected(const std::string& path, const std::string& file, std::unique_ptr<Object>& out)
{
    nlohmann::json document;
    if (LoadResult read = AssetDatabase::ReadJson(file, document); !read)
        return read;
    auto asset = std::make_unique<T>();
    asset->SetName(path);
    NoReferences references;
    std::string error;
    if (!JsonFieldReader::Read(
            document, references, [&asset](Fields& f) { asset->Reflect(f); }, error))
        return LoadResult::Fail(file + ": " + error);
    // Ownership passes on only after a full read; the earlier returns leave `out` as it was and
    // free the half-filled asset.
    out = std::move(asset);
    return LoadResult::Ok();
}
} // namespace

void RegisterRenderAssets()
{
    static bool registered = false; // kinds stay added across world resets
    if (registered)
        return;
    registered = true;
    Resources::AddAssetKind(".material.json", &LoadReflected<Material>);
    Resources::AddAssetKind(".mesh.json", &LoadReflected<Mesh>);
}

} // namespace Engine
