/*
 * Loads the project's physics settings and hands them to Physics, with the base asset's fields and
 * the settings record reflected side by side into one set of keys. A missing file counts as
 * success, so it is tested before loading is tried.
 */
#include "platform/physics/PhysicsSettingsAsset.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

#include <string>

namespace Engine
{

void PhysicsSettingsAsset::Reflect(Fields& fields)
{
    SettingsAsset::Reflect(fields);
    m_settings.Reflect(fields);
}

bool PhysicsSettingsAsset::ApplyProjectSettings()
{
    const std::string file = "Resources/" + std::string(RESOURCE_PATH) + ".asset.json";
    if (!AssetDatabase::Exists(file))
        return true;
    SettingsAsset* loaded = nullptr;
    if (LoadResult result = Resources::TryLoadSettings(RESOURCE_PATH, loaded); !result)
    {
        Log::Error("Physics settings: " + result.Error());
        return false;
    }
    // An asset of another settings type can load without error; the cast then gives null.
    auto* asset = dynamic_cast<PhysicsSettingsAsset*>(loaded);
    if (!asset)
    {
        Log::Error("Physics settings: " + file + " is not of type 'PhysicsSettings'");
        return false;
    }
    return Physics::ApplySettings(asset->m_settings, file);
}

} // namespace Engine
