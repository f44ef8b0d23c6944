// Every value kind through the store: what it holds in the bucket payload, and that it comes
// back after a save and a fresh load.

#include "framework/core/SaveData/Buckets/BucketAudio.h"
#include "framework/core/SaveData/Buckets/BucketGameCore.h"
#include "platform/core/Log.h"
#include "tests/framework/core/SaveData/SaveTestSupport.h"

#include <cmath>
#include <limits>

namespace MWCore::SaveData
{
namespace
{

using G = BucketGameplaySubmodule;
using Testing::OpenStore;
using Testing::PayloadOf;
using Testing::Restarted;

// Mixes UTF-8 sequences of two, three and four bytes with characters that are special in JSON
// text: quotes, a backslash, a slash and control characters.
const std::string NON_ASCII = "h\xC3\xA9lm\xC3\xABt \xE2\x9C\x93 \xF0\x9F\x98\x80 \"q\" \\ / \n\t\x01";

TEST(SaveValuesTest, EveryKindSurvivesASaveAndAFreshLoad)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);

    // The limits catch a number that is narrowed or changes sign on the way; zero must stay
    // distinct from a missing value.
    const std::pair<const char*, int32_t> ints[] = {{"max", std::numeric_limits<int32_t>::max()},
                                                    {"min", std::numeric_limits<int32_t>::min()},
                                                    {"zero", 0},
                                                    {"neg", -1}};
    // Compared exactly after loading, so the stored text needs enough digits to restore the same
    // float, down to the smallest subnormal.
    const std::pair<const char*, float> floats[] = {{"tenth", 0.1f},
                                                    {"whole", 2.0f},
                                                    {"tiny", -1e-30f},
                                                    {"max", std::numeric_limits<float>::max()},
                                                    {"subnormal", std::numeric_limits<float>::denorm_min()}};
    // The 64-bit maximum and 2 to the 40th plus 1 would be changed by a detour through a float or
    // a 32-bit integer. The empty sub-key stores under the bare key.
    const std::pair<const char*, int64_t> longs[] = {{"min", std::numeric_limits<int64_t>::min()},
                                                     {"max", std::numeric_limits<int64_t>::max()},
                                                     {"above2to40", (int64_t{1} << 40) + 1},
                                                     {"", -5}};
    // Empty and null are separate cases: the first must come back as an empty string, and the
    // second as no value instead of the default.
    const std::pair<const char*, std::optional<std::string>> strings[] = {
        {"text", NON_ASCII}, {"empty", std::string()}, {"null", std::nullopt}};
    const std::vector<std::string> items = {"a", "b\xC3\xA9", "", "x/y\"z", NON_ASCII};
    const std::map<std::string, int32_t> counts = {{"a", 1}, {"\xC3\xA9", -2}, {"", 3}};
    const std::map<std::string, int64_t> totals = {{"big", std::numeric_limits<int64_t>::max()}};

    for (const auto& [sub, value] : ints)
        store->SetInt(G::UPGRADE_MANAGER_UPGRADE, sub, value);
    for (const auto& [sub, value] : floats)
        store->SetFloat(G::UPGRADE_DECAY, sub, value);
    for (const auto& [sub, value] : longs)
        store->SetLong(G::SIMPLE_BANK_MONEY, sub, value);
    for (const auto& [sub, value] : strings)
        store->SetString(G::CURRENT_COSMETIC_ITEM, sub, value);
    store->SetBool(G::UPGRADE_PURCHASED, "yes", true);
    store->SetBool(G::UPGRADE_PURCHASED, "no", false);
    store->SetList(G::UNLOCKED_ITEMS, "INV", items);
    store->SetList(G::EQUIPPED_ITEMS, "INV", std::vector<std::string>());
    // Two dictionaries with different value types share one key and are kept apart by their
    // sub-keys alone.
    store->SetDictionary(G::OBJECT_CUSTOMISATION_ITEMS_UNLOCKED, "counts", counts);
    store->SetDictionary(G::OBJECT_CUSTOMISATION_ITEMS_UNLOCKED, "totals", totals);
    ASSERT_TRUE(store->Save());

    // Copies only what was saved, so a value that lived merely in the first store's memory would
    // be missing below.
    auto restartedPreferences = Restarted(preferences);
    auto restarted = OpenStore(*restartedPreferences);
    // The default 42 is none of the stored numbers, so a lost value cannot pass. The booleans
    // below use the opposite of the stored value for the same reason.
    for (const auto& [sub, value] : ints)
        EXPECT_EQ(restarted->GetInt(G::UPGRADE_MANAGER_UPGRADE, sub, 42), value) << sub;
    for (const auto& [sub, value] : floats)
        EXPECT_EQ(restarted->GetFloat(G::UPGRADE_DECAY, sub, 42.0f), value) << sub;
    for (const auto& [sub, value] : longs)
        EXPECT_EQ(restarted->GetLong(G::SIMPLE_BANK_MONEY, sub, 42), value) << sub;
    for (const auto& [sub, value] : strings)
        EXPECT_EQ(restarted->GetString(G::CURRENT_COSMETIC_ITEM, sub, "default"), value) << sub;
    EXPECT_TRUE(restarted->GetBool(G::UPGRADE_PURCHASED, "yes", false));
    EXPECT_FALSE(restarted->GetBool(G::UPGRADE_PURCHASED, "no", true));
    EXPECT_EQ(restarted->GetList<std::string>(G::UNLOCKED_ITEMS, "INV"), items);
    // TryGetList is needed here because GetList gives an empty list for a missing value as well;
    // only the optional shows that an empty list was really stored.
    EXPECT_EQ(restarted->TryGetList<std::string>(G::EQUIPPED_ITEMS, "INV"), std::vector<std::string>());
    EXPECT_EQ(
        (restarted->GetDictionary<std::string, int32_t>(G::OBJECT_CUSTOMISATION_ITEMS_UNLOCKED, "counts")),
        counts);
    EXPECT_EQ(
        (restarted->GetDictionary<std::string, int64_t>(G::OBJECT_CUSTOMISATION_ITEMS_UNLOCKED, "totals")),
        totals);
}

TEST(SaveValuesTest, PayloadHoldsEachKindInItsStoredForm)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetBool(BucketAudio::MUSIC_ENABLED, "", true);
    store->SetBool(BucketAudio::SFX_ENABLED, "", false);
    // Longs are held as text, so this appears in the payload as "1250" in quotes, whereas booleans
    // become 1 or 0 and the float 2.0 becomes 2.
    store->SetLong(G::SIMPLE_BANK_MONEY, "gems", 1250);
    store->SetFloat(G::UPGRADE_DECAY, "x", 2.0f);
    store->SetList(G::UNLOCKED_ITEMS, "INV", std::vector<std::string>{"a", "b"});
    store->SetBool(G::UPGRADE_PURCHASED, "S", true);
    ASSERT_TRUE(store->Save());

    const std::string audioEntry = preferences.GetString(BucketAudio::STORAGE_KEY);
    EXPECT_EQ(PayloadOf(audioEntry), R"({"MUSIC_ENABLED":1, "SFX_ENABLED":0})");
    const std::string prefix = R"({"version":"0.0.1.0", "compressed":true, "data":"H4sI)";
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check. The rest of the entry is compressed and is compared through PayloadOf instead.
    EXPECT_EQ(audioEntry.rfind(prefix, 0), 0u) << audioEntry;

    // Members appear in the order they were set, not sorted: "upgrade_decayx" comes before
    // "unlocked_itemsINV". A list is JSON text inside a string, which is why its quotes are
    // escaped.
    EXPECT_EQ(PayloadOf(preferences.GetString(G::STORAGE_KEY)),
              R"({"simple_bank_moneygems":"1250", "upgrade_decayx":2, )"
              R"("unlocked_itemsINV":"{\"savedList\":[\"a\", \"b\"]}", "upgrade_purchasedS":1})");
    // Buckets nothing changed are not written at all.
    EXPECT_FALSE(preferences.HasKey(BucketGameCore::STORAGE_KEY));
}

TEST(SaveValuesTest, ReadsBackKindsAsTheGettersExpect)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetFloat(G::UPGRADE_DECAY, "", 2.0f);
    store->SetInt(G::UPGRADE_PURCHASED, "two", 2);
    // The two values differ, so the reads below would reveal sub-keys being mixed up or dropped.
    store->SetInt(G::UPGRADE_AFFORD_COUNT, "A", 1);
    store->SetInt(G::UPGRADE_AFFORD_COUNT, "", 2);
    ASSERT_TRUE(store->Save());
    auto restartedPreferences = Restarted(preferences);
    auto restarted = OpenStore(*restartedPreferences);

    // 2.0 was written as the number 2 and comes back as an integer; GetFloat converts it.
    const Utils::JsonValue* whole = restarted->GetBucketForKey(G::UPGRADE_DECAY)->FindValue(G::UPGRADE_DECAY);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Kind(), Utils::JsonKind::INT32);
    EXPECT_EQ(restarted->GetFloat(G::UPGRADE_DECAY, "", 0.0f), 2.0f);
    // Only a stored 1 is true.
    EXPECT_FALSE(restarted->GetBool(G::UPGRADE_PURCHASED, "two", true));
    // "A" and "" are different sub-keys: "upgrade_afford_costA" and "upgrade_afford_cost".
    EXPECT_EQ(restarted->GetInt(G::UPGRADE_AFFORD_COUNT, "A", 0), 1);
    EXPECT_EQ(restarted->GetInt(G::UPGRADE_AFFORD_COUNT, "", 0), 2);
}

TEST(SaveValuesTest, FallsBackToPlainEntriesOfTheLayoutBeforeBuckets)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    // With neither a stored value nor a plain entry, the caller's default comes back.
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 3), 3);

    // Written straight into the preferences after the store was opened, so the fall-back has to
    // look there at the time of the read and not just at start-up.
    preferences.SetInt(G::UPGRADE_MANAGER_UPGRADE, 7);
    preferences.SetFloat(G::UPGRADE_DECAY, 1.5f);
    preferences.SetString(G::CURRENT_COSMETIC_ITEM, "old");
    preferences.SetString(G::SIMPLE_BANK_MONEY, "99");
    // The plain entry is named by the key alone, whatever the sub-key.
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 3), 7);
    EXPECT_EQ(store->GetFloat(G::UPGRADE_DECAY, "Speed", 0.0f), 1.5f);
    EXPECT_EQ(store->GetString(G::CURRENT_COSMETIC_ITEM, "INV", std::nullopt), "old");
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "", 5), 5) << "longs have no fall-back";
    // A plain entry of another kind is not a fall-back.
    EXPECT_EQ(store->GetString(G::UPGRADE_MANAGER_UPGRADE, "", "d"), "d");

    // Stored under the full key "upgrade_manager_upgradeSpeed"; the plain entry still says 7 but
    // is no longer consulted for this sub-key.
    store->SetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 4);
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 3), 4) << "a stored value wins";
}

TEST(SaveValuesTest, StoredValuesOfTheWrongKindReadAsTheDefault)
{
    Engine::MemoryPreferences preferences;
    // Each sub-key names what is unusual about its value. 4294967296 is 2 to the 32nd, which would
    // turn into 0 if it were cut down to 32 bits instead of refused.
    preferences.SetString(G::STORAGE_KEY, Testing::EnvelopeOf(R"({
        "upgrade_manager_upgradeText":"7", "upgrade_manager_upgradeHuge":4294967296,
        "upgrade_decayText":"0.5", "simple_bank_moneyNumber":123, "simple_bank_moneyBad":"12x",
        "simple_bank_moneyFloat":1.5, "current_cosmeticNumber":5,
        "unlocked_itemsNotJson":"{\"savedList\":[", "unlocked_itemsWrongElement":"{\"savedList\":[1]}",
        "unlocked_itemsNotText":17, "unlocked_itemsNoList":"{\"other\":[]}",
        "mwgameplay_object_customisation_unlocked_itemsD":"{\"key\":[\"a\", \"b\", 3, \"d\"], \"value\":[1, 2, 3, 4]}"
    })"));
    Engine::LogCapture log;
    auto store = OpenStore(preferences);

    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Text", -1), -1);
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Huge", -1), -1);
    EXPECT_EQ(store->GetFloat(G::UPGRADE_DECAY, "Text", -1.0f), -1.0f);
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "Number", -1), 123) << "a long held as a number";
    // "12x" begins with digits, but a partly numeric text is refused as a whole and does not read
    // as 12.
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "Bad", -1), -1);
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "Float", -1), -1);
    EXPECT_EQ(store->GetString(G::CURRENT_COSMETIC_ITEM, "Number", "d"), "d");
    // Each of the four broken records gives an empty list through GetList, while TryGetList
    // returns no value and so lets a caller tell damage from an empty list.
    for (const char* sub : {"NotJson", "WrongElement", "NotText", "NoList"})
    {
        EXPECT_EQ(store->GetList<std::string>(G::UNLOCKED_ITEMS, sub), std::vector<std::string>()) << sub;
        EXPECT_FALSE(store->TryGetList<std::string>(G::UNLOCKED_ITEMS, sub).has_value()) << sub;
    }
    // A dictionary that fails part-way gives the pairs read before the failure.
    const std::map<std::string, int32_t> firstPairs = {{"a", 1}, {"b", 2}};
    // The third key is the number 3 where text is expected. Reading stops there, so the pairs a
    // and b remain and the valid "d" after it is not reached.
    EXPECT_EQ((store->GetDictionary<std::string, int32_t>(G::OBJECT_CUSTOMISATION_ITEMS_UNLOCKED, "D")),
              firstPairs);
    // The message names key and sub-key separately, so a report can be traced to the item
    // concerned.
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "'upgrade_manager_upgrade' (sub-key 'Text')"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "'unlocked_items' (sub-key 'NotJson')"));
}

TEST(SaveValuesTest, ReplacingAListThatDidNotDecodeKeepsItsTextAside)
{
    Engine::MemoryPreferences preferences;
    // Cut off inside the second item, as a truncated record would be.
    const std::string broken = R"({"savedList":["sword", "shi)";
    Utils::JsonObject payload;
    // Building the payload as an object leaves it to the encoder to escape the quotes inside the
    // broken text.
    payload.Set("unlocked_itemsINV", Utils::JsonValue(broken));
    preferences.SetString(G::STORAGE_KEY, Testing::EnvelopeOf(*Utils::JsonSerializer::JsonEncode(payload)));
    Engine::LogCapture log;
    auto store = OpenStore(preferences);

    // The new list takes the full key, and the text that could not be decoded moves to the same
    // name with ".corrupt" appended, in the same bucket. Without that, writing a default list over
    // it would destroy the last trace of the items.
    store->SetList(G::UNLOCKED_ITEMS, "INV", std::vector<std::string>{"default"});
    EXPECT_EQ(store->GetList<std::string>(G::UNLOCKED_ITEMS, "INV"), std::vector<std::string>{"default"});
    const Utils::JsonValue* kept =
        store->GetBucketForKey(G::UNLOCKED_ITEMS)->FindValue("unlocked_itemsINV.corrupt");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, Utils::JsonValue(broken));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::WARNING, "unlocked_itemsINV.corrupt"));
}

TEST(SaveValuesTest, RefusesNonFiniteFloatsAndKeepsTheOldValue)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetFloat(G::UPGRADE_DECAY, "S", 0.5f);
    store->SetList(G::UNLOCKED_ITEMS, "L", std::vector<std::string>{"kept"});
    // Clears the mark, so the check at the end can show that the refused writes did not set it
    // again.
    ASSERT_TRUE(store->Save());
    // The same bucket holds the list written below, so one mark covers both kinds of refusal.
    BucketBase& bucket = *store->GetBucketForKey(G::UPGRADE_DECAY);

    Engine::LogCapture log;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
        store->SetFloat(G::UPGRADE_DECAY, "S", bad);
    // The bucket refuses such a number by itself, so code that goes past the store's setters is
    // held to the rule too.
    EXPECT_FALSE(bucket.SetValue("upgrade_decayS", Utils::JsonValue(std::nan(""))));
    // A list whose record cannot be written leaves the list it replaces.
    store->SetList(G::UNLOCKED_ITEMS, "L", std::vector<float>{1.0f, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(store->GetFloat(G::UPGRADE_DECAY, "S", 0.0f), 0.5f);
    EXPECT_EQ(store->GetList<std::string>(G::UNLOCKED_ITEMS, "L"), std::vector<std::string>{"kept"});
    EXPECT_FALSE(bucket.NeedsSaveToDisk());
    // Three refused floats, one direct SetValue and one list make five errors, one for each
    // attempt.
    EXPECT_EQ(log.Count(Engine::LogSeverity::ERROR), 5u);
}

} // namespace
} // namespace MWCore::SaveData
