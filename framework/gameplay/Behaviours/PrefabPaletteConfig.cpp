/*
 * Declares the palette's fields to the reflection system and thins out repeated assets inside one
 * set at a time, so two different sets may still share an asset.
 */
#include "framework/gameplay/Behaviours/PrefabPaletteConfig.h"

#include <unordered_set>

void PrefabPaletteConfig::AssetSet::Reflect(Engine::Fields& fields)
{
    fields.Field("name", name);
    fields.Field("assetsPath", assetsPath);
    fields.Field("assets", assets);
}

void PrefabPaletteConfig::Reflect(Engine::Fields& fields)
{
    GenericConfig::Reflect(fields);
    fields.Field("assetSets", assetSets);
    fields.Field("cellSizeFactor", cellSizeFactor);
    fields.Field("displayNames", displayNames);
}

void PrefabPaletteConfig::RemoveDuplicatedAssets()
{
    std::unordered_set<std::string> seenPaths;
    std::unordered_set<Engine::ObjectId> seenObjects;
    for (AssetSet& set : assetSets)
    {
        seenPaths.clear();
        seenObjects.clear();
        std::erase_if(set.assets,
                      [&](const Engine::AssetRef<Engine::GameObject>& asset)
                      {
                          // Returning true erases the entry, and insert reports false for a path
                          // already seen: a, b, a becomes a, b.
                          if (!asset.path.empty())
                              return !seenPaths.insert(asset.path).second;
                          // Entries without a path are compared by id among themselves.
                          return !seenObjects.insert(asset.id).second;
                      });
    }
}
