// The store itself: key routing and registration, deletes, replacing buckets, and what a save
// writes (one transaction; a bucket that cannot be written keeps its entry and its mark).

#include "framework/core/SaveData/Buckets/BucketAudio.h"
#include "framework/core/SaveData/Buckets/BucketGameCore.h"
#include "framework/core/SaveData/Buckets/BucketUseStats.h"
#include "platform/core/Log.h"
#include "tests/framework/core/SaveData/SaveTestSupport.h"

namespace MWCore::SaveData
{
namespace
{

using G = BucketGameplaySubmodule;
using Testing::OpenStore;

// Joins the bucket's registered keys with commas, in the order the bucket lists them, so that one
// string comparison checks spelling, number and order together. A bucket without keys gives an
// empty string.
std::string KeysOf(const BucketBase& bucket)
{
    std::string keys;
    for (const SaveKeyDefinition& definition : bucket.RegisteredKeys())
    {
        // The comma goes in front of every key but the first, so keys a and b give "a,b" with
        // nothing trailing.
        if (!keys.empty())
            keys += ',';
        keys += definition.key;
    }
    return keys;
}

TEST(SaveDataManagerTest, CreatesTheBucketsInOrderWithTheirKeysSpelledAsStored)
{
    Engine::MemoryPreferences preferences;
    // Opened before the store, because the errors it has to catch would be logged while OpenStore
    // initialises the buckets.
    Engine::LogCapture log;
    auto store = OpenStore(preferences);
    EXPECT_EQ(log.Count(Engine::LogSeverity::ERROR), 0u) << "no key is registered twice";

    // The names are spelled out here instead of taken from the bucket constants: an edited
    // constant then fails the comparison, where it would otherwise change both sides at once.
    // Adjacent literals are joined, so "stats_" and "session_count_this_version," form one key. A
    // new key or bucket has to be added at its place in the order.
    const std::pair<const char*, const char*> expected[] = {
        {"BUCKET_DEVICE", "vendor_id"},
        {"BUCKET_USE_STATS", "stats_boot_count,stats_boot_count_this_version,stats_session_count,stats_"
                             "session_count_this_version,"
                             "stats_install_time,stats_session_finished_time_stamp,accumulative_session_time,"
                             "total_number_of_plays,"
                             "interstitials_watched,current_install_version,original_install_version"},
        {"BUCKET_DEBUG", "debugger_settings"},
        {"BUCKET_GAME_CORE", "progress_manager_level_index,progress_manager_stage_index"},
        {"BUCKET_CORE",
         "IDFA_HARD_ANSWERED,IDFA_HARD_ACCEPTED,PUSH_NOTIFICATION_ENABLED,PUSH_NOTIFICATION_COUNT"},
        {"Audio", "MUSIC_ENABLED,SFX_ENABLED"},
        {"BUCKET_HAPTIC_MANAGER", "haptic_enabled"},
        {"BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE",
         "item_count,item_json,item_first_index,item_dropped_count"},
        {"BUCKET_ANALYTICS", "sent_player_install_event"},
        {"BUCKET_ATTRIBUTION", "migrated_to_appsflyer,attr_total_impressions,attr_total_revenue,current_cv,"
                               "revenue_since_last_cv_update,session_time_since_last_cv_update"},
        {"BUCKET_GAMEPLAYSUBMODULE",
         "simple_bank_money,upgrade_manager_upgrade,upgrade_decay,while_away_time_stamp,upgrade_purchased,"
         "upgrade_afford_cost,upgrade_unafford_cost,unlocked_items,equiped_items,skipped_items,seen_"
         "cosmetics,"
         "current_cosmetic,progress_manager_level,progress_manager_stage,best_score,current_xp,current_level,"
         "progress_reward_current_progress,double_button_ignore_count,cosmetic_unlock_index,"
         "mwgameplay_object_customisation_unlocked_items,mwgameplay_object_customisation_equipped_items,"
         "object_customisation_random_unlock_index"},
        {"BUCKET_TOURNAMENT",
         "CURRENT_TOURNAMENT_INDEX,HIGHEST_BEATEN_TOURNAMENT_INDEX,CURRENT_TOURNAMENT_TITLE,"
         "CURRENT_TOURNAMENT_ELIMINATION_AMOUNT,CURRENT_TOURNAMENT_CURRENT_ROUND,"
         "CURRENT_TOURNAMENT_FINAL_ROUND,CURRENT_TOURNAMENT_COMPETITORS"},
    };
    // Must stop the test on a mismatch, since the loop indexes the store's buckets by the length
    // of the table.
    ASSERT_EQ(store->Buckets().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const BucketBase& bucket = *store->Buckets()[i];
        EXPECT_EQ(bucket.GetBucketKey(), expected[i].first);
        EXPECT_EQ(KeysOf(bucket), expected[i].second) << expected[i].first;
        // Routing is compared by address: the key must lead back to this very bucket, so a key
        // listed by two buckets would fail for one of them.
        for (const SaveKeyDefinition& definition : bucket.RegisteredKeys())
            EXPECT_EQ(store->GetBucketForKey(definition.key), &bucket) << definition.key;
    }
    EXPECT_EQ(store->GetBucketForKey("no_such_key"), nullptr);
}

// A full key is the key with the sub-key appended directly, with no separator. If a key that takes
// sub-keys were the beginning of another registered key, some sub-key would spell that other key
// and the two would share one value. Comparing every such key with all the others rules this out
// for newly added keys too.
TEST(SaveDataManagerTest, NoKeyWithASubKeyCanLandOnAnotherRegisteredKey)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    const std::vector<std::string>& keys = store->KeyRegistry().Keys();
    for (const std::string& key : keys)
    {
        // The definition can be dereferenced without a null check because the key has just come
        // from the same registry.
        if (!store->FindKeyDefinition(key)->takesSubKey)
            continue;
        // A key starts with itself, so that pair is exempt.
        for (const std::string& other : keys)
            EXPECT_TRUE(other == key || !other.starts_with(key)) << key << " + a sub-key can be " << other;
    }
    // Keys without sub-keys can still be joined onto another by a careless caller: refused.
    Engine::LogCapture log;
    // "stats_boot_count" joined with "_this_version" spells the registered key
    // "stats_boot_count_this_version". The read after it goes through that longer key and must
    // give its default 0, which shows that the 9 did not land there.
    store->SetInt(BucketUseStats::STATS_BOOT_COUNT, "_this_version", 9);
    EXPECT_EQ(store->GetInt(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "", 0), 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "belongs to the registered key"));
}

// Full keys that a longer registered key owns: exactly it, or it with a sub-key of its own, in
// the same bucket or another one.
struct ForeignFullKey
{
    std::string_view key;
    const char* subKey;
};
// In the second row the joined text is "stats_boot_count_this_versionX", which is the longer key
// with its own sub-key "X". The last two rows cross buckets: the shorter key is in
// BUCKET_GAMEPLAYSUBMODULE and the longer one in BUCKET_GAME_CORE, so looking only inside the
// shorter key's bucket would miss the clash.
constexpr ForeignFullKey FOREIGN_FULL_KEYS[] = {
    {BucketUseStats::STATS_BOOT_COUNT, "_this_version"},
    {BucketUseStats::STATS_BOOT_COUNT, "_this_versionX"},
    {BucketUseStats::STATS_SESSION_COUNT, "_this_version"},
    {G::PROGRESS_MANAGER_LEVEL, "_index"},
    {G::PROGRESS_MANAGER_STAGE, "_indexA"},
};

// Every value the foreign full keys could reach, saved, so that any change shows.
std::unique_ptr<SaveDataManager> OpenStoreWithTheLongerKeysSet(Engine::MemoryPreferences& preferences)
{
    auto store = OpenStore(preferences);
    // One value for each row of FOREIGN_FULL_KEYS, in the same order. The numbers differ from each
    // other and from the 1 that the tests write, so an overwrite cannot go unnoticed. A new row
    // there needs its value here.
    store->SetInt(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "", 7);
    store->SetInt(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "X", 8);
    store->SetInt(BucketUseStats::STATS_SESSION_COUNT_THIS_VERSION, "", 9);
    store->SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", 3);
    store->SetInt(BucketGameCore::PROGRESS_MANAGER_STAGE_INDEX, "A", 4);
    // Saving clears the marks of the changed buckets, so a mark seen later can only come from the
    // operation being tested.
    EXPECT_TRUE(store->Save());
    return store;
}

// Collects the data in bucket order as JsonObject values, not as references into the buckets, so
// that a result taken earlier can be compared with a later one.
std::vector<Utils::JsonObject> DataOfEveryBucket(const SaveDataManager& store)
{
    std::vector<Utils::JsonObject> data;
    for (const std::unique_ptr<BucketBase>& bucket : store.Buckets())
        data.push_back(bucket->GetData());
    return data;
}

// Runs nine operations on each of the five foreign full keys. The store is shared by all of them,
// which works because a refused operation leaves it as it was; after one failure, later
// combinations may therefore fail as well.
TEST(SaveDataManagerTest, WritesAndDeletesOfAFullKeyThatALongerKeyOwnsChangeNothing)
{
    using Operation = void (*)(SaveDataManager&, std::string_view, std::string_view);
    // The lambdas capture nothing and so convert to plain function pointers, which lets setters of
    // different value types share one table.
    const std::pair<const char*, Operation> operations[] = {
        {"SetInt", [](SaveDataManager& s, std::string_view k, std::string_view sub) { s.SetInt(k, sub, 1); }},
        {"SetLong",
         [](SaveDataManager& s, std::string_view k, std::string_view sub) { s.SetLong(k, sub, 1); }},
        {"SetFloat",
         [](SaveDataManager& s, std::string_view k, std::string_view sub) { s.SetFloat(k, sub, 1.5f); }},
        {"SetBool",
         [](SaveDataManager& s, std::string_view k, std::string_view sub) { s.SetBool(k, sub, true); }},
        {"SetString",
         [](SaveDataManager& s, std::string_view k, std::string_view sub) { s.SetString(k, sub, "x"); }},
        {"SetString null", [](SaveDataManager& s, std::string_view k, std::string_view sub)
         { s.SetString(k, sub, std::nullopt); }},
        {"SetList", [](SaveDataManager& s, std::string_view k, std::string_view sub)
         { s.SetList(k, sub, std::vector<std::string>{"a"}); }},
        {"SetDictionary",
         [](SaveDataManager& s, std::string_view k, std::string_view sub) {
             s.SetDictionary(k, sub, std::map<std::string, int32_t>{{"a", 1}});
         }},
        {"DeleteKey",
         [](SaveDataManager& s, std::string_view k, std::string_view sub) { s.DeleteKey(k, sub); }},
    };
    Engine::MemoryPreferences preferences;
    auto store = OpenStoreWithTheLongerKeysSet(preferences);
    const std::vector<Utils::JsonObject> before = DataOfEveryBucket(*store);
    for (const ForeignFullKey& target : FOREIGN_FULL_KEYS)
    {
        for (const auto& [name, operation] : operations)
        {
            SCOPED_TRACE(std::string(name) + "(" + std::string(target.key) + ", " + target.subKey + ")");
            // A fresh capture for each operation, so that an earlier message cannot satisfy the
            // check. It also requires every refused write to be reported, even for a full key
            // reported before; reads are limited to one report.
            Engine::LogCapture log;
            operation(*store, target.key, target.subKey);
            EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "belongs to the registered key"));
            EXPECT_EQ(DataOfEveryBucket(*store), before);
            // All buckets are checked, because either the bucket of the shorter key or that of the
            // longer one could have been marked.
            for (const std::unique_ptr<BucketBase>& bucket : store->Buckets())
                EXPECT_FALSE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();
        }
    }
}

// The numeric default -1 matches none of the stored values 7, 8, 9, 3 and 4, so a value leaking
// through the shorter key would show.
TEST(SaveDataManagerTest, ReadsOfAFullKeyThatALongerKeyOwnsGiveTheDefault)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStoreWithTheLongerKeysSet(preferences);
    Engine::LogCapture log;
    for (const ForeignFullKey& target : FOREIGN_FULL_KEYS)
    {
        SCOPED_TRACE(std::string(target.key) + " + " + target.subKey);
        EXPECT_EQ(store->GetInt(target.key, target.subKey, -1), -1);
        EXPECT_EQ(store->GetLong(target.key, target.subKey, -1), -1);
        EXPECT_EQ(store->GetFloat(target.key, target.subKey, -1.0f), -1.0f);
        // The default has to be true here: only a stored 1 reads as true, so a leaked 7 would give
        // false and fail.
        EXPECT_TRUE(store->GetBool(target.key, target.subKey, true));
    }
    // Text under a longer key, read through the shorter one.
    store->SetString(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "S", "text");
    // "L" is a proper sub-key of the longer key. Read as "stats_boot_count" with "_this_versionL"
    // it spells the same full key, yet has to come back empty.
    store->SetList(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "L", std::vector<std::string>{"a"});
    store->SetDictionary(BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "D",
                         std::map<std::string, int32_t>{{"a", 1}});
    EXPECT_EQ(store->GetString(BucketUseStats::STATS_BOOT_COUNT, "_this_versionS", "default"), "default");
    EXPECT_TRUE(store->GetList<std::string>(BucketUseStats::STATS_BOOT_COUNT, "_this_versionL").empty());
    EXPECT_TRUE(
        (store->GetDictionary<std::string, int32_t>(BucketUseStats::STATS_BOOT_COUNT, "_this_versionD")
             .empty()));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "the read gives the default"));

    // Reads may come every frame: one report per full key.
    const size_t errors = log.Count(Engine::LogSeverity::ERROR);
    // The loop has already read this full key and had it reported, so the error count must stay
    // where it is.
    store->GetInt(BucketUseStats::STATS_BOOT_COUNT, "_this_version", 0);
    EXPECT_EQ(log.Count(Engine::LogSeverity::ERROR), errors);
}

// The counterpart of the refusals: ownership by a longer key must not spread to full keys that
// merely resemble it.
TEST(SaveDataManagerTest, FullKeysThatNoLongerKeyOwnsStayTheKeysOwn)
{
    struct Case
    {
        std::string_view key;
        const char* subKey;
    };
    // The near misses matter most. "_this_versio" and "_inde" each stop one letter short of a
    // longer registered key, so the full key does not begin with that key and stays with the
    // shorter one. An empty sub-key leaves the key itself as the full key.
    const Case cases[] = {
        {BucketUseStats::STATS_BOOT_COUNT, ""},
        {BucketUseStats::STATS_BOOT_COUNT, "X"},
        {BucketUseStats::STATS_BOOT_COUNT, "_this_versio"}, // stops short of the longer key
        {BucketUseStats::STATS_BOOT_COUNT_THIS_VERSION, "X"},
        {G::PROGRESS_MANAGER_LEVEL, "_inde"},
        {G::SIMPLE_BANK_MONEY, "gems"},
    };
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    Engine::LogCapture log;
    int32_t value = 10;
    for (const Case& c : cases)
    {
        // Each case gets its own number, 11 to 16, so a value left by an earlier case cannot pass
        // for this one.
        store->SetInt(c.key, c.subKey, ++value);
        EXPECT_EQ(store->GetInt(c.key, c.subKey, 0), value) << c.key << " + " << c.subKey;
        // The preferences hold no plain entry to fall back on, so reading the default 0 afterwards
        // shows that the value is gone.
        store->DeleteKey(c.key, c.subKey);
        EXPECT_EQ(store->GetInt(c.key, c.subKey, 0), 0) << c.key << " + " << c.subKey;
    }
    EXPECT_EQ(log.Count(Engine::LogSeverity::ERROR), 0u);
}

// A bucket added after start-up with a key that extends an existing one takes that key's full
// keys; replacing it with a bucket without that key gives them back.
class ExtendingBucket : public BucketBase
{
public:
    explicit ExtendingBucket(bool hasExtendingKey) : m_hasExtendingKey(hasExtendingKey) {}
    // Both variants answer with the same storage key, which is what lets the second one replace
    // the first in AddBucket.
    std::string_view GetBucketKey() const override { return "TEST_EXTENDING"; }
    // Either span outlives the bucket: one views the static array and the other is empty.
    std::span<const SaveKeyDefinition> RegisteredKeys() const override
    {
        return m_hasExtendingKey ? std::span<const SaveKeyDefinition>(KEYS)
                                 : std::span<const SaveKeyDefinition>();
    }
    static constexpr SaveKeyDefinition KEYS[] = {{"simple_bank_money_bonus", SaveValueKind::LONG, true, "0"}};

private:
    bool m_hasExtendingKey;
};

// Follows the full key "simple_bank_money_bonusA" through three states: owned by
// "simple_bank_money", taken over by "simple_bank_money_bonus" with sub-key "A", and given back.
// Ownership thus has to be worked out again whenever a bucket is added or replaced.
TEST(SaveDataManagerTest, ABucketAddedLaterOwnsTheFullKeysOfItsLongerKeys)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetLong(G::SIMPLE_BANK_MONEY, "_bonusA", 1);
    ASSERT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "_bonusA", 0), 1);

    store->AddBucket(std::make_unique<ExtendingBucket>(true), false);
    // Opened after the bucket was added, so that the message found can only come from the write
    // below.
    Engine::LogCapture log;
    store->SetLong(G::SIMPLE_BANK_MONEY, "_bonusA", 2);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "'simple_bank_money_bonus'"));
    // Neither the 1 stored before the takeover nor the refused 2 shows under the longer key, which
    // has a bucket of its own.
    EXPECT_EQ(store->GetLong("simple_bank_money_bonus", "A", 0), 0);

    // Passing true replaces the bucket registered under TEST_EXTENDING. The new one lists no keys,
    // so the longer key has to leave the registry with the old bucket.
    store->AddBucket(std::make_unique<ExtendingBucket>(false), true);
    store->SetLong(G::SIMPLE_BANK_MONEY, "_bonusA", 3);
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "_bonusA", 0), 3);
}

TEST(SaveDataManagerTest, KeysWithoutABucketReadTheDefaultAndDropWrites)
{
    Engine::MemoryPreferences preferences;
    preferences.SetInt("unregistered", 4); // no fall-back without a bucket
    auto store = OpenStore(preferences);
    Engine::LogCapture log;
    store->SetInt("unregistered", "", 1);
    store->SetLong("unregistered", "x", 2);
    store->DeleteKey("unregistered", "");
    // The default 5 differs from the 4 in the preferences and from the dropped 1, so it can come
    // from neither.
    EXPECT_EQ(store->GetInt("unregistered", "", 5), 5);
    EXPECT_EQ(store->GetString("unregistered", "", std::nullopt), std::nullopt);
    EXPECT_EQ(store->GetList<std::string>("unregistered", ""), std::vector<std::string>());
    // Six calls, reads, writes and a delete, share this one warning; the sub-key "x" does not
    // count as another key.
    EXPECT_EQ(log.Count(Engine::LogSeverity::WARNING), 1u) << "once per key";
    for (const std::unique_ptr<BucketBase>& bucket : store->Buckets())
        EXPECT_FALSE(bucket->NeedsSaveToDisk());
}

TEST(SaveDataManagerTest, DeletingMarksTheBucketOnlyWhenSomethingWasThere)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    BucketBase& bucket = *store->GetBucketForKey(G::SIMPLE_BANK_MONEY);
    store->SetLong(G::SIMPLE_BANK_MONEY, "gems", 5);
    // The bucket is already marked by the write above. Deleting something absent must not clear
    // that mark, or the 5 would never be saved.
    store->DeleteKey(G::SIMPLE_BANK_MONEY, "absent");
    EXPECT_TRUE(bucket.NeedsSaveToDisk()) << "pending changes stay pending";
    ASSERT_TRUE(store->Save());

    // The same delete on a bucket that has just been saved must not mark it, which would cause a
    // needless write.
    store->DeleteKey(G::SIMPLE_BANK_MONEY, "absent");
    EXPECT_FALSE(bucket.NeedsSaveToDisk());
    store->DeleteKey(G::SIMPLE_BANK_MONEY, "gems");
    EXPECT_TRUE(bucket.NeedsSaveToDisk());
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "gems", -1), -1);
}

TEST(SaveDataManagerTest, EverySaveIsOneTransactionOfTheStore)
{
    Engine::MemoryPreferences preferences;
    preferences.SetInt(G::PROGRESS_MANAGER_LEVEL, 2); // moved and deleted at start-up
    // Puts the old entry into the saved copy first. Without this, its absence at the end would
    // prove nothing about the deletion being saved.
    preferences.Save();
    auto store = OpenStore(preferences);
    store->SetBool(BucketAudio::MUSIC_ENABLED, "", false);
    store->SetLong(G::SIMPLE_BANK_MONEY, "", 100);
    // Taken after the store is open, so that saves made during start-up do not enter the count.
    const int before = preferences.SaveCount();
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(preferences.SaveCount(), before + 1);
    const auto& saved = preferences.SavedCopy();
    // Three buckets go out in the one save. BucketGameCore is among them although the test sets
    // none of its keys: it received the level moved at start-up.
    for (std::string_view key : {BucketAudio::STORAGE_KEY, G::STORAGE_KEY, BucketGameCore::STORAGE_KEY})
        EXPECT_TRUE(saved.contains(std::string(key))) << key;
    // The removal of the old entry is saved together with the bucket that took over its value, so
    // neither state exists without the other.
    EXPECT_FALSE(saved.contains(std::string(G::PROGRESS_MANAGER_LEVEL)));

    // SaveToDisk alone hands the entries over without making them durable.
    store->SetLong(G::SIMPLE_BANK_MONEY, "", 200);
    ASSERT_TRUE(store->SaveToDisk());
    EXPECT_EQ(preferences.SaveCount(), before + 1);
    // False means the application is resuming, which saves nothing; the 200 handed over above
    // becomes durable with the pause that follows.
    store->DoOnApplicationPause(false);
    EXPECT_EQ(preferences.SaveCount(), before + 1);
    store->DoOnApplicationPause(true);
    EXPECT_EQ(preferences.SaveCount(), before + 2);
    // Quitting saves even though nothing has changed since the pause.
    store->DoOnApplicationQuit();
    EXPECT_EQ(preferences.SaveCount(), before + 3);
}

TEST(SaveDataManagerTest, ABucketThatCannotBeWrittenKeepsItsEntryAndItsMark)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetLong(G::SIMPLE_BANK_MONEY, "", 100);
    ASSERT_TRUE(store->Save());
    // The entry with the balance of 100, kept to show that a failed write leaves the last good one
    // in place.
    const std::string savedEntry = preferences.GetString(G::STORAGE_KEY);

    // Nesting deeper than the writer goes: neither the envelope nor the plain layout can be
    // built.
    Utils::JsonValue deep = Utils::JsonArray{};
    // Each round wraps the value so far in another array, ending with 1001 nested arrays.
    for (int i = 0; i < 1000; ++i)
        deep = Utils::JsonArray{std::move(deep)};
    BucketBase& bucket = *store->GetBucketForKey(G::SIMPLE_BANK_MONEY);
    // Set on the bucket directly, past the store's key routing, since "deep" is not a registered
    // key. The bucket accepts the value; the depth matters only when the payload is written.
    ASSERT_TRUE(bucket.SetValue("deep", std::move(deep)));
    // A change in a second bucket, to show that one failing bucket does not hold back the others.
    store->SetBool(BucketAudio::MUSIC_ENABLED, "", false);

    Engine::LogCapture log;
    // False means that at least one bucket was not written, not that nothing was saved.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::ERROR, "BUCKET_GAMEPLAYSUBMODULE cannot be written"));
    EXPECT_EQ(preferences.SavedCopy().at(std::string(G::STORAGE_KEY)),
              Engine::MemoryPreferences::Value(savedEntry));
    // The mark has to stay, or the next save would skip the bucket and its changes would be lost
    // on exit.
    EXPECT_TRUE(bucket.NeedsSaveToDisk());
    EXPECT_TRUE(preferences.SavedCopy().contains(std::string(BucketAudio::STORAGE_KEY)))
        << "other buckets saved";

    // With the unwritable value gone, the next save succeeds without any other change to the
    // bucket, because the mark was kept.
    bucket.DeleteKey("deep");
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(bucket.NeedsSaveToDisk());
}

TEST(SaveDataManagerTest, DeleteAllEmptiesEveryBucket)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetLong(G::SIMPLE_BANK_MONEY, "", 100);
    store->SetBool(BucketAudio::MUSIC_ENABLED, "", false);
    // Saved first, so that stored entries exist which the deletion must then replace.
    ASSERT_TRUE(store->Save());
    store->DeleteAll();
    ASSERT_TRUE(store->Save());
    auto restartedPreferences = Testing::Restarted(preferences);
    auto restarted = OpenStore(*restartedPreferences);
    EXPECT_EQ(restarted->GetLong(G::SIMPLE_BANK_MONEY, "", -1), -1);
    EXPECT_TRUE(restarted->GetBool(BucketAudio::MUSIC_ENABLED, "", true));
    // The entry itself stays, holding an empty payload; it is not removed from the preferences.
    EXPECT_EQ(Testing::PayloadOf(restartedPreferences->GetString(BucketAudio::STORAGE_KEY)), "{}");
}

// Keeps the storage key of BucketAudio but registers only "test_key", so the two compete for one
// entry with different keys.
class TestAudioBucket : public BucketAudio
{
public:
    std::span<const SaveKeyDefinition> RegisteredKeys() const override { return KEYS; }
    static constexpr SaveKeyDefinition KEYS[] = {{"test_key", SaveValueKind::INT, false, "0"}};
};

TEST(SaveDataManagerTest, AddingABucketForATakenStorageKeyKeepsTheFirstUnlessReplacing)
{
    Engine::MemoryPreferences preferences;
    // The entry is plain JSON without an envelope and holds a value for each of the two buckets,
    // so whichever is registered finds its own.
    preferences.SetString(BucketAudio::STORAGE_KEY, R"({"test_key":4, "MUSIC_ENABLED":0})");
    auto store = OpenStore(preferences);
    BucketBase* original = store->GetBucketForKey(BucketAudio::MUSIC_ENABLED);

    // Without replacing, the call returns the bucket already there, so a caller must use the
    // returned pointer and not assume that its own object was taken.
    EXPECT_EQ(store->AddBucket(std::make_unique<TestAudioBucket>(), false), original);
    EXPECT_EQ(store->GetBucketForKey("test_key"), nullptr);

    BucketBase* replacement = store->AddBucket(std::make_unique<TestAudioBucket>(), true);
    // From here on the original pointer serves only as an address to compare, since the store has
    // replaced that bucket.
    EXPECT_NE(replacement, original);
    EXPECT_EQ(store->FindBucketByStorageKey(BucketAudio::STORAGE_KEY), replacement);
    // The replacement goes to the end of the list instead of taking over the old position.
    EXPECT_EQ(store->Buckets().back().get(), replacement);
    EXPECT_EQ(store->GetBucketForKey(BucketAudio::MUSIC_ENABLED), nullptr)
        << "the old bucket's keys go with it";
    EXPECT_EQ(store->GetInt("test_key", "", 0), 4) << "the new bucket reads the entry";
}

TEST(SaveDataManagerTest, ServerDataFillsOnlyWhatTheBucketLacks)
{
    Engine::MemoryPreferences preferences;
    auto store = OpenStore(preferences);
    store->SetInt(G::UPGRADE_MANAGER_UPGRADE, "a", 1);
    store->SetInt(G::UPGRADE_MANAGER_UPGRADE, "b", 9);
    BucketBase& bucket = *store->GetBucketForKey(G::UPGRADE_MANAGER_UPGRADE);

    // HandleServerData gets the decoded envelope, while CompareKeysGreater further down gets the
    // bare payload object.
    std::optional<Utils::JsonValue> server = Utils::JsonSerializer::JsonDecode(Testing::EnvelopeOf(
        R"({"upgrade_manager_upgradea":5, "upgrade_manager_upgradeb":3, "upgrade_manager_upgradec":2})"));
    bucket.HandleServerData(*server->AsObject());
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "a", 0), 1) << "local values win";
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "c", 0), 2);

    std::optional<Utils::JsonValue> plain =
        Utils::JsonSerializer::JsonDecode(R"({"upgrade_manager_upgradea":5, "upgrade_manager_upgradeb":3})");
    // Works on one full key at a time and keeps the larger number: for "a" the server's 5 beats
    // the local 1, for "b" the local 9 beats the server's 3.
    for (const char* sub : {"a", "b"})
        bucket.CompareKeysGreater(*plain->AsObject(), G::UPGRADE_MANAGER_UPGRADE, sub);
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "a", 0), 5) << "the greater server value";
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "b", 0), 9);
}

} // namespace
} // namespace MWCore::SaveData
