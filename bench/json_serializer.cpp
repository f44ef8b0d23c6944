// JsonSerializer against nlohmann::json on save-shaped documents (a bucket payload: a flat
// object of upgrade levels, decay floats, coin texts, inventory list records and names with
// non-ASCII text) of about 2 KB, 200 KB and 5 MB. Both parse the same text and write the same
// values; throughput is bytes of text per second.

#include "framework/core/Json/JsonSerializer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>

namespace
{
using MWCore::Utils::JsonArray;
using MWCore::Utils::JsonObject;
using MWCore::Utils::JsonSerializer;
using MWCore::Utils::JsonValue;

const char* const UPGRADE_NAMES[] = {"Speed", "Damage", "FireRate", "Health",
                                     "Range", "Squad",  "Tank",     "Income"};
// The bytes outside ASCII are spelled as UTF-8 escapes. A hex escape takes in every hex digit
// after it, so the letter following one must not be 0-9 or a-f; "l" and "t" end theirs here.
const char* const ITEM_NAMES[] = {"helmet", "vest", "boots", "h\xC3\xA9lm\xC3\xABt", "cape \xE2\x9C\x93",
                                  "scarf"};

// A deterministic bucket payload of at least targetBytes of compact text.
std::string MakeSaveShapedText(size_t targetBytes)
{
    // Seeding with the size gives each size its own text, the same on every run.
    std::mt19937 rng(static_cast<uint32_t>(targetBytes));
    JsonObject data;
    size_t size = 2; // the braces
    for (int n = 0; size < targetBytes; ++n)
    {
        // The pair n % 8 and n / 8 differs for every n, so no key repeats: n = 13 gives "Squad1",
        // and 13 % 6 = 1 makes the key "upgrade_decaySquad1".
        const std::string suffix = std::string(UPGRADE_NAMES[n % 8]) + std::to_string(n / 8);
        const size_t before = data.Size();
        switch (n % 6)
        {
        case 0:
            data.Set("upgrade_manager_upgrade" + suffix, static_cast<int32_t>(rng() % 500));
            break;
        case 1:
            data.Set("upgrade_decay" + suffix, static_cast<float>(rng() % 100000) / 997.0f);
            break;
        case 2:
            data.Set("simple_bank_money" + suffix, std::to_string(rng() % 100000000000ULL));
            break;
        case 3:
        {
            JsonObject record;
            JsonArray items;
            // The count, 1 to 6, is drawn once, before the items draw their names from the same
            // generator.
            for (uint32_t i = 0, count = rng() % 6 + 1; i < count; ++i)
                items.emplace_back(std::string(ITEM_NAMES[rng() % 6]) + std::to_string(i));
            record.Set("savedList", JsonValue(std::move(items)));
            // The record goes in as a string of encoded JSON, not as a nested object, so its
            // quotes are escaped in the outer text and the parsers must undo that.
            data.Set("unlocked_items" + suffix, *JsonSerializer::JsonEncode(record));
            break;
        }
        case 4:
            data.Set("upgrade_purchased" + suffix, static_cast<int32_t>(rng() % 2));
            break;
        default:
            data.Set("current_cosmetic" + suffix, std::string(ITEM_NAMES[rng() % 6]));
            break;
        }
        // Only a new key adds to the size; a replaced one would be counted twice.
        if (data.Size() > before)
        {
            // This relies on the object keeping insertion order, with the newest entry last.
            const auto& [key, value] = *(data.end() - 1);
            size += key.size() + 5 + JsonSerializer::JsonEncode(value)->size(); // quotes, colon, ", "
        }
    }
    return *JsonSerializer::JsonEncode(data);
}

// Each size is built on first use and then kept, so all four benchmarks work on the same text. The
// reference stays valid because a map does not move its entries when others are added.
const std::string& Document(int64_t kilobytes)
{
    static std::map<int64_t, std::string> s_documents;
    auto it = s_documents.find(kilobytes);
    if (it == s_documents.end())
        it = s_documents.emplace(kilobytes, MakeSaveShapedText(static_cast<size_t>(kilobytes) * 1024)).first;
    return it->second;
}

void BM_ParseJsonSerializer(benchmark::State& state)
{
    const std::string& text = Document(state.range(0));
    for (auto _ : state)
    {
        // The value is destroyed at the end of each pass, so the time covers freeing the tree as
        // well as building it.
        std::optional<JsonValue> value = JsonSerializer::JsonDecode(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ParseNlohmann(benchmark::State& state)
{
    const std::string& text = Document(state.range(0));
    for (auto _ : state)
    {
        nlohmann::json value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WriteJsonSerializer(benchmark::State& state)
{
    const std::string& text = Document(state.range(0));
    // Decoding happens before the loop, so only writing is timed.
    const JsonValue value = *JsonSerializer::JsonDecode(text);
    for (auto _ : state)
    {
        std::optional<std::string> written = JsonSerializer::JsonEncode(value);
        benchmark::DoNotOptimize(written);
    }
    // The bytes are those of the source text, not of what was written, so both writers are rated
    // on the same amount even if they format floats differently.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WriteNlohmann(benchmark::State& state)
{
    const std::string& text = Document(state.range(0));
    const nlohmann::json value = nlohmann::json::parse(text);
    for (auto _ : state)
    {
        // Without arguments dump writes compact text, and it throws on invalid UTF-8.
        std::string written = value.dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Sizes in KB: 2 KB, 200 KB, 5 MB.
#define SAVE_SIZES Arg(2)->Arg(200)->Arg(5120)->Unit(benchmark::kMicrosecond)
// The macro continues the registration chain, and each Arg reaches the benchmark as range(0).
BENCHMARK(BM_ParseJsonSerializer)->SAVE_SIZES;
BENCHMARK(BM_ParseNlohmann)->SAVE_SIZES;
BENCHMARK(BM_WriteJsonSerializer)->SAVE_SIZES;
BENCHMARK(BM_WriteNlohmann)->SAVE_SIZES;
} // namespace

BENCHMARK_MAIN();
