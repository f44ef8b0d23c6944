#pragma once
// The palette of the object-painting brush (PrefabPainter): named sets of templates, each read
// from a folder, with the cell size of the brush's grid and whether the tool shows names.

#include "framework/gameplay/Config/GenericConfig.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

class PrefabPaletteConfig : public MWGameplay::GenericConfig<PrefabPaletteConfig>
{
public:
    struct AssetSet
    {
        std::string name;
        std::string assetsPath;
        std::vector<Engine::AssetRef<Engine::GameObject>> assets;

        void Reflect(Engine::Fields& fields);
    };

    void Reflect(Engine::Fields& fields) override;

    // In every set, drops repeated assets (the same path, or the same object for one given in
    // code), keeping each asset's first occurrence and the order.
    void RemoveDuplicatedAssets();

    std::vector<AssetSet> assetSets;
    float cellSizeFactor = 0.5f;
    bool displayNames = true;
};
