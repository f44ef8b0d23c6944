// A save writes only what a load reads back: a bucket whose values are larger than a load
// inflates, or that hold a number the JSON text cannot carry, is refused and keeps its stored
// entry, instead of being written and then starting empty at the next launch.

#include "platform/core/Log.h"
#include "tests/framework/core/SaveData/SaveTestSupport.h"

#include <limits>

namespace MWCore::SaveData
{
namespace
{

using G = BucketGameplaySubmodule;
using Testing::OpenStore;
using Testing::Restarted;

constexpr std::string_view BIG = "big";

// The length of a text under the sub-key BIG that makes the bucket's payload `payloadBytes` long.
size_t TextLengthForPayload(const SaveDataManager& store, size_t payloadBytes)
{
    Utils::JsonObject data = store.GetBucketForKey(G::CURRENT_COSMETIC_ITEM)->GetData();
    data.Set(SaveDataManager::FullKey(G::CURRENT_COSMETIC_ITEM, BIG), Utils::JsonValue(""));
    return payloadBytes - Utils::JsonSerializer::JsonEncode(data)->size();
}

TEST(BucketPayloadLimitTest, APayloadPastTheLoadLimitIsRefusedAndTheStoredEntryKept)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetLong(G::SIMPLE_BANK_MONEY, "", 100);
    ASSERT_TRUE(store->Save());
    const Engine::MemoryPreferences::Value savedEntry =
        preferences.SavedCopy().at(std::string(G::STORAGE_KEY));

    const size_t length = TextLengthForPayload(*store, BucketBase::MAX_PAYLOAD_BYTES + 1);
    store->SetString(G::CURRENT_COSMETIC_ITEM, BIG, std::string(length, 'a'));
    store->SetLong(G::SIMPLE_BANK_MONEY, "", 200);
    Engine::LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "BUCKET_GAMEPLAYSUBMODULE cannot be written"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "bytes a load accepts"));
    EXPECT_EQ(preferences.SavedCopy().at(std::string(G::STORAGE_KEY)), savedEntry);
    EXPECT_TRUE(store->GetBucketForKey(G::SIMPLE_BANK_MONEY)->NeedsSaveToDisk());
    EXPECT_FALSE(store->GetBucketForKey(G::SIMPLE_BANK_MONEY)->GetCompressedData().has_value());

    auto restartedPreferences = Restarted(preferences);
    auto restarted = OpenStore(*restartedPreferences);
    EXPECT_EQ(restarted->GetLong(G::SIMPLE_BANK_MONEY, "", 0), 100) << "the last entry that loads";
}

TEST(BucketPayloadLimitTest, APayloadOfExactlyTheLimitSavesAndLoadsBack)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetLong(G::SIMPLE_BANK_MONEY, "", 100);
    const size_t length = TextLengthForPayload(*store, BucketBase::MAX_PAYLOAD_BYTES);
    store->SetString(G::CURRENT_COSMETIC_ITEM, BIG, std::string(length, 'a'));
    ASSERT_TRUE(store->Save());

    auto restartedPreferences = Restarted(preferences);
    Engine::LogCapture log;
    auto restarted = OpenStore(*restartedPreferences);
    EXPECT_EQ(log.Count(Engine::LogSeverity::ERROR), 0u);
    EXPECT_EQ(restarted->GetLong(G::SIMPLE_BANK_MONEY, "", 0), 100);
    EXPECT_EQ(restarted->GetString(G::CURRENT_COSMETIC_ITEM, BIG, std::nullopt).value_or("").size(), length);
}

// Numbers with a point or an exponent read back as 32-bit floats, so a double past the float
// range would make the whole payload unreadable.
TEST(BucketPayloadLimitTest, ANumberPastTheFloatRangeNeverReachesTheStoredEntry)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetLong(G::SIMPLE_BANK_MONEY, "", 100);
    ASSERT_TRUE(store->Save());
    BucketBase& bucket = *store->GetBucketForKey(G::SIMPLE_BANK_MONEY);

    Engine::LogCapture log;
    for (double bad : {1e300, -1e39, static_cast<double>(std::numeric_limits<float>::max()) * 1.0001})
        EXPECT_FALSE(bucket.SetValue("huge", Utils::JsonValue(bad))) << bad;
    EXPECT_TRUE(
        bucket.SetValue("largest", Utils::JsonValue(static_cast<double>(std::numeric_limits<float>::max()))));
    // Inside an array the number is only met when the payload is written.
    ASSERT_TRUE(bucket.SetValue("nested", Utils::JsonValue(Utils::JsonArray{1e300})));
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(bucket.NeedsSaveToDisk());

    auto restartedPreferences = Restarted(preferences);
    auto restarted = OpenStore(*restartedPreferences);
    EXPECT_EQ(restarted->GetLong(G::SIMPLE_BANK_MONEY, "", 0), 100);
    EXPECT_FALSE(restarted->GetBucketForKey(G::SIMPLE_BANK_MONEY)->LoadFailed());
}

} // namespace
} // namespace MWCore::SaveData
