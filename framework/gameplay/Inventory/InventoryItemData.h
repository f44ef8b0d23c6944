#pragma once
// One collectable item, authored as a settings asset (type "InventoryItemData"): the client ID
// that inventories list it by, and the picture that shows it.

#include "platform/assets/SettingsAsset.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <string>

class InventoryItemData : public Engine::SettingsAsset
{
public:
    void Reflect(Engine::Fields& fields) override
    {
        SettingsAsset::Reflect(fields);
        fields.Field("clientID", clientID);
        fields.Field("displayImage", displayImage);
    }

    std::string clientID;
    Engine::Ref<Engine::Texture2D> displayImage;
};
