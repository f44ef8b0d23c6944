// The painting palette's clean-up: repeated assets leave every set, the first of each stays and
// the order holds; sets are cleaned each on their own.

#include "framework/gameplay/Behaviours/PrefabPaletteConfig.h"

#include <gtest/gtest.h>

namespace
{

Engine::AssetRef<Engine::GameObject> PaletteAsset(const char* path)
{
    Engine::AssetRef<Engine::GameObject> asset;
    asset.path = path;
    return asset;
}

std::vector<std::string> PalettePathsOf(const PrefabPaletteConfig::AssetSet& set)
{
    std::vector<std::string> paths;
    for (const auto& asset : set.assets)
        paths.push_back(asset.path);
    return paths;
}

TEST(PrefabPaletteConfigTest, RepeatedAssetsGoKeepingTheFirstOfEachInOrder)
{
    PrefabPaletteConfig config;
    config.assetSets.push_back({"Rocks",
                                "Props/Rocks",
                                {PaletteAsset("Rock-B"), PaletteAsset("Rock-A"), PaletteAsset("Rock-B"),
                                 PaletteAsset("Rock-C"), PaletteAsset("Rock-A")}});
    config.assetSets.push_back({"Trees", "Props/Trees", {PaletteAsset("Rock-A"), PaletteAsset("Pine")}});
    config.RemoveDuplicatedAssets();
    EXPECT_EQ(PalettePathsOf(config.assetSets[0]), (std::vector<std::string>{"Rock-B", "Rock-A", "Rock-C"}));
    EXPECT_EQ(PalettePathsOf(config.assetSets[1]), (std::vector<std::string>{"Rock-A", "Pine"}));
}

} // namespace
