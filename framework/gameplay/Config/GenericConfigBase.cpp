/*
 * Finds a settings asset by type name and checks that it is of the wanted type. LoadAsset tries
 * the resource root and then the older folder, returning the first asset that both loads and
 * passes the caller's check. TypeNameOf derives the name to search for, while ValidateDirectory
 * takes no part in the lookup.
 */
#include "framework/gameplay/Config/GenericConfigBase.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/LoadMessages.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <system_error>

namespace MWGameplay
{

bool GenericConfigBase::ValidateDirectory(const std::string& directory)
{
    std::error_code error;
    if (std::filesystem::is_directory(directory, error))
        return true;
    // create_directories also returns false when it made nothing new, for instance because the
    // folder appeared after the first check, so the folder is tested again before this counts as a
    // failure.
    if (std::filesystem::create_directories(directory, error) || std::filesystem::is_directory(directory))
        return true;
    Engine::Log::Error("GenericConfig: cannot create the folder '" + directory + "'" +
                       (error ? ": " + error.message() : std::string()));
    return false;
}

Engine::SettingsAsset* GenericConfigBase::LoadAsset(const std::string& typeName,
                                                    bool (*accepts)(Engine::Object*))
{
    const std::string paths[] = {typeName, std::string(CONFIG_LOCATION_OLD) + "/" + typeName};
    for (const std::string& path : paths)
    {
        const std::string file =
            Engine::AssetDatabase::ResourceFile(path, Engine::AssetDatabase::SETTINGS_SUFFIX);
        // A missing file is skipped without a message, since an asset kept only in the older
        // folder is a normal case.
        if (!Engine::AssetDatabase::Exists(file))
            continue;
        Engine::SettingsAsset* asset = nullptr;
        const Engine::LoadResult result = Engine::Resources::TryLoadSettings(path, asset);
        // A failed load or a wrong type is logged and the loop goes on, so a bad asset at the root
        // does not hide a usable one in the older folder.
        if (!result)
            Engine::Log::Error(typeName + ": " + result.Error());
        else if (!accepts(asset))
            Engine::Log::Error(typeName + ": '" + path + "' is a " +
                               (asset->Type() ? asset->Type()->name : std::string("different")) +
                               " settings asset, not a " + typeName);
        else
            return asset;
    }
    Engine::Log::Error(typeName + ": no usable settings asset '" + paths[0] + "' or '" + paths[1] +
                       "' (Resources/" + paths[0] + Engine::AssetDatabase::SETTINGS_SUFFIX + ", Resources/" +
                       paths[1] + Engine::AssetDatabase::SETTINGS_SUFFIX + "); the built-in defaults apply");
    return nullptr;
}

std::string GenericConfigBase::TypeNameOf(const std::type_info& type)
{
    const std::string name = Engine::LoadMessages::TypeName(type.name());
    const size_t scope = name.rfind("::");
    // Keeps what follows the last scope: in "MWGameplay::ConfigParams" the "::" is at 10, so the
    // name starts at 12 and gives "ConfigParams".
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace MWGameplay
