#pragma once
// The project's physics settings as an authored settings asset (Resources/PhysicsSettings
// .asset.json, type "PhysicsSettings"): gravity, layer names, the layer collision matrix, the
// solver's iterations. The application applies it once the asset root is known; a project
// without the file keeps the built-in settings.

#include "platform/assets/SettingsAsset.h"
#include "platform/physics/PhysicsSettings.h"

#include <string_view>

namespace Engine
{

class PhysicsSettingsAsset : public SettingsAsset
{
public:
    static constexpr std::string_view RESOURCE_PATH = "PhysicsSettings";

    void Reflect(Fields& fields) override;

    const PhysicsSettings& Settings() const { return m_settings; }

    // Loads the asset at RESOURCE_PATH and applies it. True when it was applied, and when there
    // is no such file (nothing to apply); false (error logged) when the file is broken or its
    // settings are refused.
    static bool ApplyProjectSettings();

private:
    PhysicsSettings m_settings;
};

} // namespace Engine
