#pragma once
// What every GenericConfig<T> shares: where a tuning asset is looked for, the report when it is
// missing, and the authoring helper that makes the folder an asset is written to.

#include "platform/assets/SettingsAsset.h"
#include "platform/scene/Object.h"

#include <string>
#include <typeinfo>

namespace MWGameplay
{

class GenericConfigBase : public Engine::SettingsAsset
{
public:
    // The older resource folder, still searched after the resource root.
    static constexpr const char* CONFIG_LOCATION_OLD = "Configs";

    // Creates `directory` (with its parents) when it does not exist. False, with an error
    // logged, when it cannot be made.
    static bool ValidateDirectory(const std::string& directory);

protected:
    GenericConfigBase() = default;

    // The settings asset stored as `typeName`, else as "Configs/<typeName>", that `accepts`
    // takes. A file that exists but does not load is reported on its own; when neither path
    // gives an asset, one error names both and null is returned.
    static Engine::SettingsAsset* LoadAsset(const std::string& typeName, bool (*accepts)(Engine::Object*));

    // The name assets of `type` are stored under: its registered settings name, else its C++
    // name without namespaces.
    static std::string TypeNameOf(const std::type_info& type);
};

} // namespace MWGameplay
