#pragma once
// Base of the tuning and list assets that designers author (the game's tuning parameters, level
// lists, sound lists). A settings asset is a plain object with reflected fields, loaded from
// Resources/<path>.asset.json by Resources::Load and owned by the resource cache.

#include "platform/assets/SettingsType.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Object.h"

#include <string>

namespace Engine
{

class SettingsAsset : public Object
{
public:
    ~SettingsAsset() override;

    // The authored fields. Derived classes call their base's Reflect first.
    virtual void Reflect(Fields& fields);

    // The resource path the asset was loaded from ("ConfigParams"); empty for one made in code.
    const std::string& ResourcePath() const { return m_resourcePath; }
    // The registered type the asset was made as; null for one made in code.
    const SettingsType* Type() const { return m_type; }

protected:
    SettingsAsset() = default;

private:
    friend class SettingsLoader;

    std::string m_resourcePath;
    const SettingsType* m_type = nullptr;
};

} // namespace Engine
