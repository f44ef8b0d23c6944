/*
 * Turns a settings file into a typed asset: the JSON is read and its shape checked, the type name
 * is looked up in the registry, a fresh asset is made, and the asset's own Reflect drives the
 * filling of its fields. The output pointer is cleared first and set only after the last check, so
 * the caller gets a finished asset or null.
 */
#include "platform/assets/SettingsLoader.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AuthoredReferences.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/LoadMessages.h"
#include "platform/assets/SettingsAsset.h"

namespace Engine
{

LoadResult SettingsLoader::Load(const std::string& resourcePath, const std::string& file,
                                std::unique_ptr<SettingsAsset>& out)
{
    out.reset();
    nlohmann::json document;
    if (LoadResult read = AssetDatabase::ReadJson(file, document); !read)
        return read;
    const std::string where = file + ": asset '" + resourcePath + "'";
    if (!document.is_object())
        return LoadResult::Fail(where + ": expected an object with \"type\" and \"fields\", got " +
                                LoadMessages::Describe(document));
    // Refusing extra keys catches a misspelt "fields", which would otherwise load as an asset with
    // nothing but its initial values.
    for (const auto& [key, value] : document.items())
        if (key != "type" && key != "fields")
            return LoadResult::Fail(where + ": unknown key '" + key + "'; expected \"type\" and \"fields\"");
    auto typeValue = document.find("type");
    if (typeValue == document.end() || !typeValue->is_string())
        return LoadResult::Fail(where + ": needs a \"type\" name");
    const std::string typeName = typeValue->get<std::string>();
    const SettingsType* type = ComponentRegistry::FindSettings(typeName);
    if (!type)
        return LoadResult::Fail(where + ": unknown settings type '" + typeName + "'" +
                                LoadMessages::DidYouMean(typeName, ComponentRegistry::SettingsNames()));

    std::unique_ptr<SettingsAsset> asset = type->create();
    // "Levels/Stage1" has its slash at 6, so the name is "Stage1"; without a slash the whole path
    // is the name.
    const size_t slash = resourcePath.rfind('/');
    asset->SetName(slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1));
    asset->m_resourcePath = resourcePath;
    asset->m_type = type;
    // "fields" may be left out, and the asset then keeps its initial values. If reading fails, the
    // half-filled asset is destroyed on return.
    if (auto fields = document.find("fields"); fields != document.end())
    {
        AuthoredReferences references;
        std::string error;
        if (!JsonFieldReader::Read(
                *fields, references, [&](Fields& f) { asset->Reflect(f); }, error))
            return LoadResult::Fail(where + ", type '" + typeName + "', " + error);
    }
    out = std::move(asset);
    return LoadResult::Ok();
}

} // namespace Engine
