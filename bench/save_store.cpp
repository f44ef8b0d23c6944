// A 200 KB bucket written to the preferences store and read back (encode, gzip, Base64 and the
// envelope, then the reverse), at the zlib levels worth considering; the "ratio" counter is
// the stored entry's size over the payload's. Compression::DEFAULT_LEVEL is chosen from this.

#include "framework/core/Encoding/Compression.h"
#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "platform/prefs/MemoryPreferences.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
using MWCore::SaveData::BucketGameplaySubmodule;
using MWCore::Utils::Compression;
using MWCore::Utils::JsonArray;
using MWCore::Utils::JsonObject;
using MWCore::Utils::JsonSerializer;
using MWCore::Utils::JsonValue;

// Builds one synthetic bucket of key-value entries and times three paths over it: writing at a
// given compression level, loading an entry prepared at that level, and a full save and load
// through the bucket's own methods. The first two assemble the stored envelope by hand so that the
// level can vary, while the third leaves the level to the bucket. Throughput is given in bytes of
// uncompressed JSON, so runs at different levels compare directly.
constexpr size_t PAYLOAD_BYTES = 200 * 1024;

// Upgrades, decay, coins and inventories of many upgrade names and inventories, deterministic.
void FillBucket(BucketGameplaySubmodule& bucket)
{
    // The fixed seed gives every benchmark the same entries. Plain remainders keep it so across
    // standard libraries, which may implement the distribution classes differently.
    std::mt19937 rng(2024);
    size_t size = 0;
    // The size is tested before each entry, so the last one may carry the total past the target.
    // Entry 7 has 7 % 5 = 2 and becomes simple_bank_moneyUpgrade7.
    for (int n = 0; size < PAYLOAD_BYTES; ++n)
    {
        const std::string name = "Upgrade" + std::to_string(n);
        std::string key;
        JsonValue value;
        switch (n % 5)
        {
        case 0:
            key = "upgrade_manager_upgrade" + name;
            value = static_cast<int32_t>(rng() % 300);
            break;
        case 1:
            key = "upgrade_decay" + name;
            value = static_cast<float>(rng() % 10000) / 97.0f;
            break;
        case 2:
            key = "simple_bank_money" + name;
            value = std::to_string(rng() % 10000000000ULL);
            break;
        case 3:
        {
            JsonObject record;
            JsonArray items;
            // Draws the count once, from 1 to 8, so the list is never empty.
            for (uint32_t i = 0, count = rng() % 8 + 1; i < count; ++i)
                items.emplace_back("item_" + std::to_string(rng() % 500));
            record.Set("savedList", JsonValue(std::move(items)));
            key = "unlocked_items" + name;
            // The record is stored as already encoded text, so its quotes are escaped when the
            // whole bucket is encoded.
            value = *JsonSerializer::JsonEncode(record);
            break;
        }
        default:
            key = "upgrade_afford_cost" + name;
            value = static_cast<int32_t>(rng() % 40);
            break;
        }
        // A running estimate that avoids encoding the whole bucket for each entry. It has to come
        // before the move below, which gives the value away.
        size += key.size() + 5 + JsonSerializer::JsonEncode(value)->size();
        bucket.SetValue(key, std::move(value));
    }
}

size_t PayloadSize(const BucketGameplaySubmodule& bucket)
{
    return JsonSerializer::JsonEncode(bucket.GetData())->size();
}

void BM_SaveBucket(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    Engine::MemoryPreferences preferences;
    BucketGameplaySubmodule bucket;
    FillBucket(bucket);
    for (auto _ : state)
    {
        std::optional<std::string> payload = JsonSerializer::JsonEncode(bucket.GetData());
        std::optional<std::string> data = Compression::CompressStringGZip(*payload, level);
        JsonObject envelope;
        envelope.Set("version", "0.0.1.0");
        envelope.Set("compressed", true);
        envelope.Set("data", JsonValue(std::move(*data)));
        preferences.SetString(BucketGameplaySubmodule::STORAGE_KEY, *JsonSerializer::JsonEncode(envelope));
    }
    // Measured after the loop, so this extra encoding is not timed.
    const size_t payloadSize = PayloadSize(bucket);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payloadSize));
    // An entry of 50 KB for a payload of 200 KB would give 0.25; lower is smaller on disk.
    state.counters["ratio"] =
        static_cast<double>(preferences.GetString(BucketGameplaySubmodule::STORAGE_KEY).size()) / payloadSize;
}

void BM_LoadBucket(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    BucketGameplaySubmodule source;
    FillBucket(source);
    const size_t payloadSize = PayloadSize(source);
    std::optional<std::string> data =
        Compression::CompressStringGZip(*JsonSerializer::JsonEncode(source.GetData()), level);
    // LoadFromDisk parses this envelope, so its fields have to stay in step with what that method
    // reads.
    JsonObject envelope;
    envelope.Set("version", "0.0.1.0");
    envelope.Set("compressed", true);
    envelope.Set("data", JsonValue(std::move(*data)));
    Engine::MemoryPreferences preferences;
    preferences.SetString(BucketGameplaySubmodule::STORAGE_KEY, *JsonSerializer::JsonEncode(envelope));
    for (auto _ : state)
    {
        // A new bucket on each pass keeps entries from an earlier load out of the measurement; its
        // construction and destruction are timed too.
        BucketGameplaySubmodule bucket;
        bucket.LoadFromDisk(preferences);
        benchmark::DoNotOptimize(bucket.GetData().Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payloadSize));
}

// The store's own path: a changed bucket's SaveToDisk, then a fresh bucket's LoadFromDisk.
void BM_RoundTripBucketAtDefaultLevel(benchmark::State& state)
{
    Engine::MemoryPreferences preferences;
    BucketGameplaySubmodule bucket;
    FillBucket(bucket);
    for (auto _ : state)
    {
        bucket.SetValue("while_away_time_stamp", static_cast<int32_t>(state.iterations()));
        bucket.SaveToDisk(preferences);
        BucketGameplaySubmodule loaded;
        loaded.LoadFromDisk(preferences);
        benchmark::DoNotOptimize(loaded.GetData().Size());
    }
    // Each round trip counts the payload once, although it is both written and read.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PayloadSize(bucket)));
    state.counters["level"] = Compression::DEFAULT_LEVEL;
}

// The argument is the zlib level, from 1 for speed to 9 for size.
BENCHMARK(BM_SaveBucket)->Arg(1)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBucket)->Arg(1)->Arg(3)->Arg(6)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTripBucketAtDefaultLevel)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
