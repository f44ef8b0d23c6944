// `squad saves` on a data directory: showing, reading and writing single values, refusals, and
// inspection that leaves a player's files exactly as they were.

#include "app/SaveTool.h"

#include "framework/core/Json/JsonSerializer.h"
#include "framework/core/SaveData/Buckets/BucketAudio.h"
#include "framework/core/SaveData/Buckets/BucketGameCore.h"
#include "framework/core/SaveData/Buckets/BucketGameplaySubmodule.h"
#include "framework/core/SaveData/Buckets/BucketTournaments.h"
#include "framework/core/SaveData/Buckets/BucketUseStats.h"
#include "game/SaveData/GameSaveData.h"
#include "platform/core/Log.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/platform/prefs/FolderSnapshot.h"
#include "tests/platform/prefs/UnwritablePath.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace
{

using MWCore::SaveData::BucketAudio;
using MWCore::SaveData::BucketGameCore;
using MWCore::SaveData::BucketTournaments;
using MWCore::SaveData::BucketUseStats;
using MWCore::SaveData::SaveDataManager;
using G = MWCore::SaveData::BucketGameplaySubmodule;
using Engine::Testing::Describe;
using Engine::Testing::FolderSnapshot;
using Engine::Testing::SnapshotOf;
using MWCore::Utils::JsonSerializer;
using MWCore::Utils::JsonValue;

// Each test works on its own scratch data directory. It fills the database through the game's
// store, runs the tool in this process, and then checks the exit status, the two output texts or
// the reopened store. Across these tests status 0 is success, 2 is a request the tool refuses, and
// 1 is a problem with the data or its state.
class SavesToolTest : public ::testing::Test
{
protected:
    struct Result
    {
        int status;
        std::string out;
        std::string err;
    };

    // The arguments are taken by value because the tool wants writable char pointers. These point
    // into the strings of args, so args must not change once argv is filled. There is no program
    // name in front: the first entry is already --data-dir.
    Result Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--data-dir", m_dir.Path().string()});
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        std::ostringstream out;
        std::ostringstream err;
        int status = Squad::RunSavesTool(static_cast<int>(argv.size()), argv.data(), out, err,
                                         &GameSaveData::ProjectBuckets());
        return {status, out.str(), err.str()};
    }

    std::filesystem::path File() const { return m_dir.Path() / "preferences.db"; }

    // Writes through the game's own store, as a game session would.
    void Seed(const std::function<void(SaveDataManager&)>& fill)
    {
        // The store is declared after the preferences it works on, so it is destroyed first. Both
        // are gone when Seed returns, and the tool then opens a database that nobody else holds.
        auto preferences = Engine::SqlitePreferences::Open(File());
        // A fatal assertion inside a helper ends only the helper. The calling test goes on, with
        // this failure already recorded.
        ASSERT_NE(preferences, nullptr);
        auto store = GameSaveData::CreateStore(*preferences);
        fill(*store);
        ASSERT_TRUE(store->Save());
    }

    // Puts text straight under a storage key, past the buckets and their encoding. This is how a
    // test gets a bucket that cannot be decoded.
    void SeedEntry(std::string_view key, std::string_view text)
    {
        auto preferences = Engine::SqlitePreferences::Open(File());
        ASSERT_NE(preferences, nullptr);
        preferences->SetString(key, text);
        ASSERT_TRUE(preferences->Save());
    }

    std::unique_ptr<SaveDataManager> Reopened()
    {
        // The preferences are kept in a member because the returned store still uses them. A
        // second call replaces them, so a caller must let go of its earlier store first.
        m_reopenedPreferences = Engine::SqlitePreferences::Open(File());
        return GameSaveData::CreateStore(*m_reopenedPreferences);
    }

    // Covers a bool, a long, ints, a float, a string and a list of strings, spread over three
    // buckets. Other tests rely on these exact values and on that number of buckets.
    static void FillTypicalSave(SaveDataManager& store)
    {
        store.SetBool(BucketAudio::MUSIC_ENABLED, "", false);
        store.SetLong(G::SIMPLE_BANK_MONEY, "gems", 1250);
        store.SetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 3);
        store.SetFloat(G::UPGRADE_DECAY, "Speed", 0.25f);
        // The two escaped bytes are one accented letter in UTF-8. The second escape ends at the l,
        // which is not a hexadecimal digit.
        store.SetString(G::CURRENT_COSMETIC_ITEM, "INV", "h\xC3\xA9lm");
        store.SetList(G::UNLOCKED_ITEMS, "INV", std::vector<std::string>{"a", "b"});
        store.SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", 4);
    }

    Engine::Testing::ScratchDir m_dir;
    std::unique_ptr<Engine::SqlitePreferences> m_reopenedPreferences;
    Engine::LogCapture m_log;
};

TEST_F(SavesToolTest, HelpAndBadArguments)
{
    Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: squad saves"), std::string::npos);

    // In turn: an unknown option, a --get without its key, a --set without its value, and two
    // modes at once.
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
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--raw"}, {"--get", "haptic_enabled"}})
    {
        Result result = Run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("no saved data at"), std::string::npos) << result.err;
    }
    // Opening a database for writing could create it, so even a failed look must leave the
    // directory without one.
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
    // FillTypicalSave writes to the audio, gameplay and game core buckets only.
    EXPECT_EQ(buckets.Size(), 3u) << "only buckets that were written: " << result.out;
    const JsonValue* gameplay = buckets.Find(G::STORAGE_KEY);
    ASSERT_TRUE(gameplay && gameplay->AsObject());
    // Inside a bucket the key and sub-key are joined without a separator, unlike the colon form on
    // the command line. A long is held as text, a float as a number and a bool as 0 or 1.
    EXPECT_EQ(*gameplay->AsObject()->Find("simple_bank_moneygems"), JsonValue("1250"));
    EXPECT_EQ(*gameplay->AsObject()->Find("upgrade_decaySpeed"), JsonValue(0.25f));
    EXPECT_EQ(*buckets.Find(BucketAudio::STORAGE_KEY)->AsObject()->Find("MUSIC_ENABLED"), JsonValue(0));
}

TEST_F(SavesToolTest, ListsTheOtherBucketsWhenOneDoesNotDecode)
{
    Seed(FillTypicalSave);
    // This has to come after Seed, which would otherwise write a good audio bucket over the broken
    // text.
    SeedEntry(BucketAudio::STORAGE_KEY, "{broken");
    Result result = Run({});
    // One bad bucket makes the status 1, yet the listing is still printed with the buckets that
    // did load.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("bucket Audio could not be loaded"), std::string::npos) << result.err;
    std::optional<JsonValue> listing = JsonSerializer::JsonDecode(result.out);
    ASSERT_TRUE(listing && listing->AsObject());
    EXPECT_FALSE(listing->AsObject()->Contains(BucketAudio::STORAGE_KEY));
    EXPECT_TRUE(listing->AsObject()->Contains(G::STORAGE_KEY));

    // The raw view does not decode the buckets, so the broken one is no error here and its text
    // comes out unchanged.
    Result raw = Run({"--raw"});
    ASSERT_EQ(raw.status, 0);
    std::optional<JsonValue> entries = JsonSerializer::JsonDecode(raw.out);
    ASSERT_TRUE(entries && entries->AsObject());
    EXPECT_EQ(*entries->AsObject()->Find(BucketAudio::STORAGE_KEY), JsonValue("{broken"));
    const JsonValue* envelope = entries->AsObject()->Find(G::STORAGE_KEY);
    ASSERT_TRUE(envelope && envelope->AsString());
    // Only the start of the envelope is compared, because the rest of the compressed data depends
    // on the saved values.
    EXPECT_EQ(envelope->AsString()->rfind(R"({"version":"0.0.1.0", "compressed":true, "data":"H4sI)", 0), 0u);
    EXPECT_FALSE(entries->AsObject()->Contains("Audio.corrupt")) << "inspecting writes nothing";
}

TEST_F(SavesToolTest, GetsOneValueAsItsType)
{
    Seed(FillTypicalSave);
    // A sub-key follows its key after a colon. Strings are printed bare, without quotes or
    // escapes, while a list is printed as JSON.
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
    // A registered key that was never stored gives status 1 and names the default the game would
    // use. A target that cannot exist, as in the cases below, gives status 2.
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
    // The numbers include the lowest 64-bit and the highest 32-bit integer, to show that neither
    // end of the range is cut off. The last case is a list of records, which has its own form of
    // JSON.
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
    // The values are read back through the game's store instead of the tool, so a mistake made
    // alike in the tool's writing and reading cannot hide.
    auto store = Reopened();
    EXPECT_FALSE(store->GetBool(BucketAudio::SFX_ENABLED, "", true));
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "gems", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Jump", 0), 2147483647);
    EXPECT_EQ(store->GetFloat(G::UPGRADE_DECAY, "Jump", 0.0f), 1.5f);
    EXPECT_EQ(store->GetString(BucketUseStats::CURRENT_INSTALL_VERSION, "", ""), "1.2 \xE2\x9C\x93");
    // The list was given with an escape for the accented letter. The store must hold the letter
    // itself, as two UTF-8 bytes.
    EXPECT_EQ(store->GetList<std::string>(G::SKIPPED_ITEMS, "INV"),
              (std::vector<std::string>{"x", "y\xC3\xA9"}));
    EXPECT_EQ(store->GetLong(G::SIMPLE_BANK_MONEY, "gems", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store->GetInt(G::UPGRADE_MANAGER_UPGRADE, "Speed", 0), 3) << "the rest is untouched";

    Result back = Run({"--get", "skipped_items:INV"});
    // Printed as JSON, the letter becomes an escape again, whereas a plain string value is printed
    // as its own bytes.
    EXPECT_EQ(back.out, "[\"x\", \"y\\u00e9\"]\n");
}

TEST_F(SavesToolTest, RefusesAWrongValueOrKeyAndWritesNothing)
{
    Seed(FillTypicalSave);
    // The raw entries are compared before and after, so a refused value that still changed a
    // stored bucket would show.
    const std::string rawBefore = Run({"--raw"}).out;
    struct Case
    {
        const char* target;
        const char* value;
        const char* message;
    };
    // Several values are just outside a type: 2147483648 is one more than the highest int, 1e39 is
    // beyond the largest float of about 3.4e38, and twenty nines do not fit in 64 bits. 4.0 is
    // refused for an int although it is whole, and a list is refused for a single element of the
    // wrong kind.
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
    const std::string rawBefore = Run({"--raw"}).out;
    {
        // Holding the lock stands in for a running game. It is released at the closing brace, so
        // the refusal after it can only come from the broken bucket.
        auto lock = Engine::InstanceLock::Acquire(m_dir.Path());
        ASSERT_NE(lock, nullptr);
        Result running = Run({"--set", "upgrade_manager_upgrade:Speed", "5"});
        EXPECT_EQ(running.status, 1);
        EXPECT_NE(running.err.find("nothing written"), std::string::npos) << running.err;
    }
    // The value itself is valid. Writing it would mean saving a bucket whose old contents could
    // not be read, and those would be lost.
    Result broken = Run({"--set", "MUSIC_ENABLED", "true"});
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.err.find("bucket Audio did not decode"), std::string::npos) << broken.err;
    EXPECT_EQ(Run({"--raw"}).out, rawBefore);
}

// Here the bucket decodes and only one value in it is not a list. The write therefore goes ahead,
// unlike the one into a broken bucket, but the old text is first copied to a key of its own.
TEST_F(SavesToolTest, SetOverAListThatDoesNotDecodeKeepsItsTextAside)
{
    struct Case
    {
        std::string_view key;
        std::string_view subKey;
        const char* value;
    };
    // One list of strings with a sub-key and one list of records without, so both kinds of list
    // and both forms of target are covered.
    const Case cases[] = {
        {G::UNLOCKED_ITEMS, "INV", R"(["c"])"},
        {BucketTournaments::CURRENT_TOURNAMENT_COMPETITORS, "",
         R"([{"m_competitorName":"Ann", "m_tournamentBadgeID":-1}])"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key));
        // Storing a string under a list key leaves text there that cannot be read as a list.
        Seed([&](SaveDataManager& store) { store.SetString(c.key, c.subKey, "{not a list"); });
        const std::string target = std::string(c.key) + (c.subKey.empty() ? "" : ":" + std::string(c.subKey));
        Result result = Run({"--set", target, c.value});
        ASSERT_EQ(result.status, 0) << result.err;
        // The backup name is built from the stored form of the key, not from the colon form used
        // in the target.
        const std::string backupKey = SaveDataManager::FullKey(c.key, c.subKey) + ".corrupt";
        EXPECT_NE(result.out.find("kept under '" + backupKey + "'"), std::string::npos) << result.out;

        auto store = Reopened();
        // The pointer leads into the store's own bucket, so the store must stay alive while it is
        // used.
        const JsonValue* kept = store->GetBucketForKey(c.key)->FindValue(backupKey);
        ASSERT_NE(kept, nullptr) << "the old text is kept";
        EXPECT_EQ(*kept, JsonValue("{not a list"));
        Result written = Run({"--get", target});
        EXPECT_EQ(written.status, 0) << written.err;
        // Both sides are decoded before comparing, so differences in spacing or escapes do not
        // matter.
        EXPECT_EQ(JsonSerializer::JsonDecode(written.out), JsonSerializer::JsonDecode(c.value))
            << written.out;
    }
}

// Damages every page after the first (the schema), so the store's checks fail.
void DamageAfterTheSchema(const std::filesystem::path& file)
{
    // Opening for reading as well as writing keeps the existing contents. With writing alone the
    // file would be emptied first.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(0, std::ios::end);
    const std::streamoff size = out.tellp();
    // The file must be longer than 4096 bytes. With a shorter one the size below would be negative
    // and turn into a huge length.
    out.seekp(4096);
    // The filler ends exactly at the old end of the file, so its length stays the same and only
    // the contents are damaged.
    out << std::string(static_cast<size_t>(size - 4096), '\x5A');
}

TEST_F(SavesToolTest, ShowingADamagedDatabaseReportsItAndChangesNothing)
{
    Seed(FillTypicalSave);
    DamageAfterTheSchema(File());
    // Taken after the damage is done, so any later difference comes from the tool.
    const FolderSnapshot before = SnapshotOf(m_dir.Path());
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"--raw"}, {"--get", "upgrade_manager_upgrade:Speed"}})
    {
        SCOPED_TRACE(args.empty() ? "listing" : args.front());
        Result result = Run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "") << "no listing of an empty store";
        EXPECT_NE(result.err.find(File().string() + " is damaged"), std::string::npos) << result.err;
        // Compared after each command, so a failure names the one that changed something.
        const FolderSnapshot after = SnapshotOf(m_dir.Path());
        EXPECT_EQ(after, before) << "nothing moved aside or created:\n" << Describe(after);
    }
}

struct InspectionCase
{
    // Becomes the end of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    bool lastSaveInTheLog; // as a crash leaves it: the log and its -shm beside the file
    bool readOnlyFolder;
};

class SavesToolInspectionTest : public SavesToolTest, public testing::WithParamInterface<InspectionCase>
{
protected:
    // Saves coins of 777 so that the save is only in the log, as a crash would leave it.
    void LeaveLastSaveInTheLog()
    {
        // Holds the three database files while the originals are closed.
        Engine::Testing::ScratchDir copy;
        {
            auto preferences = Engine::SqlitePreferences::Open(File());
            ASSERT_NE(preferences, nullptr);
            auto store = GameSaveData::CreateStore(*preferences);
            store->SetLong(G::SIMPLE_BANK_MONEY, "gems", 777);
            ASSERT_TRUE(store->Save());
            // The files are copied while the connection is still open. When SQLite closes the last
            // connection it normally moves the log into the main file and deletes the -wal and
            // -shm files, so afterwards there would be no log to copy.
            for (const char* suffix : {"", "-wal", "-shm"})
                std::filesystem::copy_file(File().string() + suffix,
                                           copy / ("preferences.db" + std::string(suffix)));
        }
        // With the connection closed, the copies go back over what it left behind. The main file
        // still exists, so overwriting has to be allowed.
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::copy_file(copy / ("preferences.db" + std::string(suffix)),
                                       File().string() + suffix,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_P(SavesToolInspectionTest, ShowsTheStoreAndLeavesEveryFileAsItWas)
{
    Seed(FillTypicalSave);
    if (GetParam().lastSaveInTheLog)
        LeaveLastSaveInTheLog();
    // Declared outside the if so that the folder stays read-only for the rest of the test. It is
    // set up only after the seeding, which still has to write there.
    std::optional<Engine::Testing::UnwritablePath> readOnly;
    if (GetParam().readOnlyFolder)
    {
        readOnly.emplace(m_dir.Path(), Engine::Testing::UnwritablePath::How::SYSTEM_REFUSAL);
        // Some users, such as root, can write in spite of the folder's permissions, and the case
        // would then prove nothing.
        if (!readOnly->Active())
            GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    }
    const FolderSnapshot before = SnapshotOf(m_dir.Path());
    // The main file still says 1250 when the last save is only in the log. Showing 777 proves that
    // the tool reads the log too, even where it may not write beside it.
    const std::string gems = GetParam().lastSaveInTheLog ? "777" : "1250";

    Result listing = Run({});
    EXPECT_EQ(listing.status, 0) << listing.err;
    std::optional<JsonValue> decoded = JsonSerializer::JsonDecode(listing.out);
    ASSERT_TRUE(decoded && decoded->AsObject()) << listing.out;
    const JsonValue* gameplay = decoded->AsObject()->Find(G::STORAGE_KEY);
    ASSERT_TRUE(gameplay && gameplay->AsObject()) << listing.out;
    EXPECT_EQ(*gameplay->AsObject()->Find("simple_bank_moneygems"), JsonValue(gems));

    Result raw = Run({"--raw"});
    EXPECT_EQ(raw.status, 0) << raw.err;
    EXPECT_NE(raw.out.find(G::STORAGE_KEY), std::string::npos);

    Result get = Run({"--get", "simple_bank_money:gems"});
    EXPECT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(get.out, gems + "\n");

    // One comparison after all three commands: file contents, and files added or removed by any of
    // them, must match the first snapshot.
    const FolderSnapshot after = SnapshotOf(m_dir.Path());
    EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "after:\n" << Describe(after);
}

// The four cases are the combinations of the two flags. The function at the end names each test
// after its case, so a failure shows which folder state caused it.
INSTANTIATE_TEST_SUITE_P(Folders, SavesToolInspectionTest,
                         testing::Values(InspectionCase{"Closed", false, false},
                                         InspectionCase{"ClosedReadOnlyFolder", false, true},
                                         InspectionCase{"LastSaveInTheLog", true, false},
                                         InspectionCase{"LastSaveInTheLogReadOnlyFolder", true, true}),
                         [](const testing::TestParamInfo<InspectionCase>& info) { return info.param.name; });

} // namespace
