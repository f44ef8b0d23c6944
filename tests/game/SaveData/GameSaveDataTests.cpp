// The game's store: its buckets, in order, loaded.

#include "game/SaveData/GameSaveData.h"

#include "framework/core/SaveData/Buckets/BucketTournaments.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/prefs/MemoryPreferences.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace
{

// Builds a store over in-memory preferences and checks the order of its buckets, that a stored
// value is loaded, and that a value's key leads to the bucket holding it.
TEST(GameSaveDataTest, CreatesTheCoreBucketsThenTheProjectsAndLoadsThem)
{
    Engine::MemoryPreferences preferences;
    // Has to be written before CreateStore, which loads the buckets; the 1 differs from the
    // fallback 0 used below.
    preferences.SetString(BucketGameplay::STORAGE_KEY, R"({"sample_ley":1})");
    auto store = GameSaveData::CreateStore(preferences);
    std::vector<std::string_view> order;
    for (const auto& bucket : store->Buckets())
        order.push_back(bucket->GetBucketKey());
    // Compared element by element, so a bucket added, dropped or moved in CreateStore needs the
    // same change here.
    const std::vector<std::string_view> expected = {
        "BUCKET_DEVICE",
        "BUCKET_USE_STATS",
        "BUCKET_DEBUG",
        "BUCKET_GAME_CORE",
        "BUCKET_CORE",
        "Audio",
        "BUCKET_HAPTIC_MANAGER",
        "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE",
        "BUCKET_ANALYTICS",
        "BUCKET_ATTRIBUTION",
        "BUCKET_GAMEPLAYSUBMODULE",
        "BUCKET_GAMEPLAY",
        "BUCKET_TOURNAMENT",
        "BUCKET_GHOSTS",
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(store->GetInt(BucketGameplay::SAMPLE_LEY, "", 0), 1);
    EXPECT_EQ(store->GetBucketForKey(MWCore::SaveData::BucketTournaments::CURRENT_TOURNAMENT_INDEX),
              store->FindBucketByStorageKey("BUCKET_TOURNAMENT"));
}

} // namespace
