#pragma once
// Reads a settings-asset file (Resources/<path>.asset.json):
//   { "type": "ConfigParams", "fields": { "m_playersRequired": 3, ... } }
// "type" is a name registered with ComponentRegistry::RegisterSettings; "fields" follow the
// formats of JsonFieldReader (asset references by path; settings assets have no local ids).
// Resources calls it; use Resources::Load.

#include "platform/assets/LoadResult.h"

#include <memory>
#include <string>

namespace Engine
{

class SettingsAsset;

class SettingsLoader
{
public:
    // Does not log: Resources reports the error where it was asked for.
    static LoadResult Load(const std::string& resourcePath, const std::string& file,
                           std::unique_ptr<SettingsAsset>& out);
};

} // namespace Engine
