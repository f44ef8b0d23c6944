#pragma once
// The core UI's authored settings: the templates of the core's own pop-ups.

#include "platform/assets/SettingsAsset.h"

#include <string>

namespace MWCore
{

class CoreUISettings : public Engine::SettingsAsset
{
public:
    static constexpr const char* RESOURCE_PATH = "CoreUISettings";

    void Reflect(Engine::Fields& fields) override;

    // The resource path of the information pop-up's template.
    std::string m_popUpInfoTemplate = "Prefabs/Popups/PopUpInfo";
};

} // namespace MWCore
