// The game's store (its buckets, in order) and `squad saves` on a data directory.

#include "game/SaveData/GameSaveData.h"

#include "framework/core/SaveData/BucketAudio.h"
#include "framework/core/SaveData/BucketGameCore.h"
#include "framework/core/SaveData/BucketGameplaySubmodule.h"
#include "framework/core/SaveData/BucketTournaments.h"
#include "framework/core/SaveData/BucketUseStats.h"
#include "framework/core/SaveData/JsonSerializer.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/core/Log.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/framework/core/SaveData/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace
{

using MWCore::SaveData::BucketAudio;
using MWCore::SaveData::BucketGameCore;
using MWCore::SaveData::BucketUseStats;
using MWCore::SaveData::SaveDataManager;
using G = MWCore::SaveData::BucketGameplaySubmodule;
using MWCore::Utils::JsonSerializer;
using MWCore::Utils::JsonValue;

// Checks the buckets GameSaveData::CreateStore builds, then drives RunSavesTool in-process against
// a preferences database in a temporary directory. The tool tests share a fixture: Seed and
// SeedEntry put data on disk, Run calls the tool and captures its streams, and Reopened or another
// Run reads back what the file holds. Data has to be seeded before a run, because the tool reports
// a missing database instead of making one. Status 0 means done and 2 a refused request; 1 covers
// absent data, an unset value, a listing with a gap and a store that is in use.
TEST(GameSaveDataTest, CreatesTheCoreBucketsThenTheProjectsAndLoadsThem)
{
    // The entry goes in before CreateStore because the buckets load while the store is being
    // created. This one is plain JSON without the version envelope that a saved bucket shows in
    // the raw listing, and it has to load all the same.
    Engine::MemoryPreferences preferences;
    preferences.SetString(BucketGameplay::STORAGE_KEY, R"({"sample_ley":1})");
    auto store = GameSaveData::CreateStore(preferences);
    std::vector<std::string_view> order;
    for (const auto& bucket : store->Buckets())
        order.push_back(bucket->GetBucketKey());
    // Vectors compare element by element, so a missing, extra or swapped bucket fails; a new
    // bucket needs its place in this list.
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
    };
    EXPECT_EQ(order, expected);
    // The fallback 0 differs from the stored 1, so a bucket that was created but not loaded cannot
    // pass.
    EXPECT_EQ(store->GetInt(BucketGameplay::SAMPLE_LEY, "", 0), 1);
    // Two routes, one from a value's key and one from the storage key, have to end at the same
    // bucket object.
    EXPECT_EQ(store->GetBucketForKey(MWCore::SaveData::BucketTournaments::CURRENT_TOURNAMENT_INDEX),
              store->FindBucketByStorageKey("BUCKET_TOURNAMENT"));
}

class SavesToolTest : public ::testing::Test
{
protected:
    struct Result
    {
        int status;
        std::string out;
        std::string err;
    };

    // Puts --data-dir with the temporary directory in front of the arguments, so a run works on
    // this test's files. There is no program name in front: Run({"--get", "k"}) passes four
    // arguments, the first being --data-dir.
    Result Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", m_dir.Path().string()});
        // The pointers reach into the strings of args, so args must not change once this list is
        // filled. No null pointer ends the list; the count passed along is its only bound.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        std::ostringstream out;
        std::ostringstream err;
        int status = GameSaveData::RunSavesTool(static_cast<int>(argv.size()), argv.data(), out, err);
        return {status, out.str(), err.str()};
    }

    // Has to be the name the tool looks for inside its data directory, or seeded data would stay
    // invisible to it.
    std::filesystem::path File() const { return m_dir.Path() / "preferences.db"; }

    // Writes through the game's own store, as a game session would.
    void Seed(const std::function<void(SaveDataManager&)>& fill)
    {
        // Declared before the store so that it is destroyed after it, as the store is built on it.
        // The ASSERT macros need a void function and leave only this helper, not the test that
        // called it.
        auto preferences = Engine::SqlitePreferences::Open(File());
        ASSERT_NE(preferences, nullptr);
        auto store = GameSaveData::CreateStore(*preferences);
        fill(*store);
        ASSERT_TRUE(store->Save());
    }

    // Writes one entry's text directly, past the buckets and their encoding, so a test can plant
    // text that does not decode. Called after Seed, it replaces that one entry and leaves the
    // others.
    void SeedEntry(std::string_view key, std::string_view text)
    {
        auto preferences = Engine::SqlitePreferences::Open(File());
        ASSERT_NE(preferences, nullptr);
        preferences->SetString(key, text);
        ASSERT_TRUE(preferences->Save());
    }

    // The preferences are kept in a member because the returned store is built on them and has to
    // be outlived by them.
    std::unique_ptr<SaveDataManager> Reopened()
    {
        m_reopenedPreferences = Engine::SqlitePreferences::Open(File());
        return GameSaveData::CreateStore(*m_reopenedPreferences);
    }

    // Stores a bool, a long, ints, a float, a string and a list across three buckets: audio,
    // gameplay submodule and game core. Other tests count on exactly these: the listing expects
    // three buckets, and SFX_ENABLED has to stay unset. 0.25 is exact in binary, so it can be
    // compared and printed without rounding.
    static void FillTypicalSave(SaveDataManager& store)
    {
        store.SetBool(BucketAudio::MUSIC_ENABLED, "", false);
        store.SetLong(G::SIMPLE_BANK_MONEY, "gems", 1250);
        store.SetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 3);
        store.SetFloat(G::UPGRADE_DECAY, "Speed", 0.25f);
        store.SetString(G::CURRENT_COSMETIC_ITEM, "INV", "h\xC3\xA9lm");
        store.SetList(G::UNLOCKED_ITEMS, "INV", std::vector<std::string>{"a", "b"});
        store.SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", 4);
    }

    MWCore::SaveData::Testing::TempDir m_dir;
    std::unique_ptr<Engine::SqlitePreferences> m_reopenedPreferences;
    Engine::LogCapture m_log;
};

TEST_F(SavesToolTest, HelpAndBadArguments)
{
    Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: squad saves"), std::string::npos);

    // An unknown option, --get without its key, --set without its value, and two modes that work
    // alone but not together.
    const std::vector<std::string> bad[] = {
        {"--frobnicate"}, {"--get"}, {"--set", "k"}, {"--raw", "--get", "k"}};
    for (const std::vector<std::string>& args : bad)
    {
        Result result = Run(args);
        EXPECT_EQ(result.status, 2) << args.front();
        EXPECT_NE(result.err.find("squad saves --help"), std::string::npos);
    }
}

TEST_F(SavesToolTest, ReportsADirectoryWithoutSavedDataAndCreatesNothing)
{
    // The first element spells out its type because the type of the whole list is deduced from it;
    // bare braces give nothing to deduce from.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--raw"}, {"--get", "haptic_enabled"}})
    {
        Result result = Run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("no saved data at"), std::string::npos) << result.err;
    }
    // Looked at after all three runs, so neither the listing, the raw dump nor the single read may
    // leave a new database behind.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SavesToolTest, ListsEveryStoredBucketDecoded)
{
    Seed(FillTypicalSave);
    Result result = Run({});
    ASSERT_EQ(result.status, 0) << result.err;
    std::optional<JsonValue> listing = JsonSerializer::JsonDecode(result.out);
    ASSERT_TRUE(listing && listing->AsObject()) << result.out;
    const MWCore::Utils::JsonObject& buckets = *listing->AsObject();
    // The three are those FillTypicalSave touches; the store's other buckets hold nothing and stay
    // out of the listing.
    EXPECT_EQ(buckets.Size(), 3u) << "only buckets that were written: " << result.out;
    const JsonValue* gameplay = buckets.Find(G::STORAGE_KEY);
    ASSERT_TRUE(gameplay && gameplay->AsObject());
    // Inside a bucket the sub-key is joined straight onto the key, simple_bank_money plus gems,
    // whereas the command line puts a colon between them. The listing shows stored forms: a long
    // is a string, a float a number and false is 0.
    EXPECT_EQ(*gameplay->AsObject()->Find("simple_bank_moneygems"), JsonValue("1250"));
    EXPECT_EQ(*gameplay->AsObject()->Find("upgrade_decaySpeed"), JsonValue(0.25f));
    EXPECT_EQ(*buckets.Find(BucketAudio::STORAGE_KEY)->AsObject()->Find("MUSIC_ENABLED"), JsonValue(0));
}

TEST_F(SavesToolTest, ListsTheOtherBucketsWhenOneDoesNotDecode)
{
    Seed(FillTypicalSave);
    // Comes after Seed, so it replaces a good Audio entry while the other two buckets stay
    // readable.
    SeedEntry(BucketAudio::STORAGE_KEY, "{broken");
    Result result = Run({});
    // A partial listing is still printed as valid JSON; the status and the error text are what
    // tell the caller that a bucket is missing from it.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("bucket Audio could not be loaded"), std::string::npos) << result.err;
    std::optional<JsonValue> listing = JsonSerializer::JsonDecode(result.out);
    ASSERT_TRUE(listing && listing->AsObject());
    EXPECT_FALSE(listing->AsObject()->Contains(BucketAudio::STORAGE_KEY));
    EXPECT_TRUE(listing->AsObject()->Contains(G::STORAGE_KEY));

    // The raw dump hands out stored text without decoding buckets, so the same broken entry is no
    // error here and the status is 0.
    Result raw = Run({"--raw"});
    ASSERT_EQ(raw.status, 0);
    std::optional<JsonValue> entries = JsonSerializer::JsonDecode(raw.out);
    ASSERT_TRUE(entries && entries->AsObject());
    EXPECT_EQ(*entries->AsObject()->Find(BucketAudio::STORAGE_KEY), JsonValue("{broken"));
    const JsonValue* envelope = entries->AsObject()->Find(G::STORAGE_KEY);
    ASSERT_TRUE(envelope && envelope->AsString());
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // compressed data after it is left open.
    EXPECT_EQ(envelope->AsString()->rfind(R"({"version":"0.0.1.0", "compressed":true, "data":"H4sI)", 0), 0u);
    EXPECT_FALSE(entries->AsObject()->Contains("Audio.corrupt")) << "inspecting writes nothing";
}

TEST_F(SavesToolTest, GetsOneValueAsItsType)
{
    Seed(FillTypicalSave);
    // A target is a key, or key:sub-key. Values come out by registered type: the bool stored as 0
    // prints as false, a string prints bare without quotes, and a list prints as JSON.
    const std::pair<const char*, const char*> cases[] = {
        {"MUSIC_ENABLED", "false"},
        {"simple_bank_money:gems", "1250"},
        {"upgrade_manager_upgrade:Speed", "3"},
        {"upgrade_decay:Speed", "0.25"},
        {"current_cosmetic:INV", "h\xC3\xA9lm"},
        {"unlocked_items:INV", R"(["a", "b"])"},
        {"progress_manager_level_index", "4"},
    };
    for (const auto& [target, expected] : cases)
    {
        Result result = Run({"--get", target});
        EXPECT_EQ(result.status, 0) << target << ": " << result.err;
        EXPECT_EQ(result.out, std::string(expected) + "\n") << target;
    }
    // A registered key without a stored value gives status 1 and names the default the game would
    // use; a key that cannot be addressed at all gives 2.
    Result absent = Run({"--get", "SFX_ENABLED"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.err.find("is not set; the game reads true"), std::string::npos) << absent.err;

    const std::pair<const char*, const char*> refused[] = {
        {"no_such_key", "not a registered key"},
        {"MUSIC_ENABLED:x", "takes no sub-key"},
    };
    for (const auto& [target, message] : refused)
    {
        Result result = Run({"--get", target});
        EXPECT_EQ(result.status, 2) << target;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
}

TEST_F(SavesToolTest, SetsOneValueAsTheKeysTypeAndSaves)
{
    Seed(FillTypicalSave);
    // Holds the ends of the ranges, the lowest 64-bit long and the highest 32-bit int, and 0 as a
    // spelling of false. Each row is a run of its own, so every later save has to keep what the
    // earlier ones wrote.
    const std::pair<const char*, const char*> cases[] = {
        {"SFX_ENABLED", "0"},
        {"simple_bank_money:gems", "-9223372036854775808"},
        {"upgrade_manager_upgrade:Jump", "2147483647"},
        {"upgrade_decay:Jump", "1.5"},
        {"current_install_version", "1.2 \xE2\x9C\x93"},
        {"skipped_items:INV", R"(["x", "y\u00e9"])"},
        {"CURRENT_TOURNAMENT_COMPETITORS", R"([{"m_competitorName":"Ann", "m_tournamentBadgeID":-1}])"},
    };
    for (const auto& [target, value] : cases)
    {
        Result result = Run({"--set", target, value});
        EXPECT_EQ(result.status, 0) << target << ": " << result.err;
    }
    // Reads through a fresh store, so the values come from the file. The fallbacks differ from
    // what was written, so an unset key cannot pass.
    auto store = Reopened();
    EXPECT_FALSE(store->GetBool(BucketAudio::SFX_ENABLED, "", true));
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "gems", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Jump", 0), 2147483647);
    EXPECT_EQ(store->GetFloat(G::UPGRADE_DECAY, "Jump", 0.0f), 1.5f);
    EXPECT_EQ(store->GetString(BucketUseStats::CURRENT_INSTALL_VERSION, "", ""), "1.2 \xE2\x9C\x93");
    EXPECT_EQ(store->GetList<std::string>(G::SKIPPED_ITEMS, "INV"),
              (std::vector<std::string>{"x", "y\xC3\xA9"}));
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "gems", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 0), 3) << "the rest is untouched";

    Result back = Run({"--get", "skipped_items:INV"});
    EXPECT_EQ(back.out, "[\"x\", \"y\\u00e9\"]\n");
}

TEST_F(SavesToolTest, RefusesAWrongValueOrKeyAndWritesNothing)
{
    Seed(FillTypicalSave);
    // The stored text itself is the baseline, so even re-encoding an unchanged value would show up
    // as a write.
    const std::string rawBefore = Run({"--raw"}).out;
    struct Case
    {
        const char* target;
        const char* value;
        const char* message;
    };
    // Near misses: 2147483648 is one past the highest int, 4.0 is whole but not written as an int,
    // 1e39 is beyond a float's range of about 3.4e38, and the row of nines is beyond a 64-bit
    // long. best_score fails differently from no_such_key: it has no type to read the value as.
    const Case cases[] = {
        {"upgrade_manager_upgrade:Speed", "three", "is not a valid int"},
        {"upgrade_manager_upgrade:Speed", "2147483648", "is not a valid int"},
        {"upgrade_manager_upgrade:Speed", "4.0", "is not a valid int"},
        {"MUSIC_ENABLED", "yes", "is not a valid bool"},
        {"upgrade_decay:Speed", "nan", "is not a valid float"},
        {"upgrade_decay:Speed", "1e39", "is not a valid float"},
        {"simple_bank_money:gems", "12.5", "is not a valid long"},
        {"simple_bank_money:gems", "99999999999999999999", "is not a valid long"},
        {"unlocked_items:INV", R"(["a", 1])", "is not a valid list of strings"},
        {"unlocked_items:INV", "a,b", "is not a valid list of strings"},
        {"CURRENT_TOURNAMENT_COMPETITORS", R"(["Ann"])", "is not a valid list of records"},
        {"no_such_key", "1", "not a registered key"},
        {"best_score", "10", "has no registered type"},
        {"progress_manager_level_index:x", "1", "takes no sub-key"},
    };
    for (const Case& c : cases)
    {
        Result result = Run({"--set", c.target, c.value});
        EXPECT_EQ(result.status, 2) << c.target << " " << c.value;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_EQ(Run({"--raw"}).out, rawBefore);
}

TEST_F(SavesToolTest, RefusesToWriteWhileTheGameRunsOrIntoABucketThatDidNotLoad)
{
    Seed(FillTypicalSave);
    SeedEntry(BucketAudio::STORAGE_KEY, "{broken");
    // Taken after the broken text is planted, so the final comparison also proves that this text
    // is left as it was.
    const std::string rawBefore = Run({"--raw"}).out;
    {
        // Holds the data directory's lock as a running game would. The block releases it before
        // the next run, so the second refusal can come only from the broken bucket.
        auto lock = Engine::InstanceLock::Acquire(m_dir.Path());
        ASSERT_NE(lock, nullptr);
        // Key and value are both valid, which leaves the lock as the reason; this gives status 1,
        // not the 2 of a wrong request.
        Result running = Run({"--set", "upgrade_manager_upgrade:Speed", "5"});
        EXPECT_EQ(running.status, 1);
        EXPECT_NE(running.err.find("nothing written"), std::string::npos) << running.err;
    }
    Result broken = Run({"--set", "MUSIC_ENABLED", "true"});
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.err.find("bucket Audio did not decode"), std::string::npos) << broken.err;
    EXPECT_EQ(Run({"--raw"}).out, rawBefore);
}

} // namespace
