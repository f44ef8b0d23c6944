/*
 * Runs SqlitePreferences against real files in a scratch folder and checks both what it answers
 * and what it leaves on disk. Tests of stored data save, destroy the store and open the same file
 * again, so the answers come from the file and not from memory. Store and ExpectHolds carry typed
 * entries in and out, while RawDatabase acts as a second connection that inspects rows, holds
 * locks or plants triggers that make a save fail. Damage is produced by a table of small file
 * makers that feeds one parameterized test. Messages are checked with a LogCapture, which has to
 * exist before the call that logs them.
 */
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/FileBytes.h"
#include "tests/platform/prefs/FolderSnapshot.h"
#include "tests/platform/prefs/RawDatabase.h"
#include "tests/platform/prefs/UnwritablePath.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>

namespace Engine
{
namespace
{

using Testing::RawDatabase;
using Testing::ScratchDir;
using Value = MemoryPreferences::Value;

// The type held by the value decides which setter and getter are used, so literals matter in the
// tests: 4 is an int entry and 2.0f a float one.
struct Entry
{
    std::string key;
    Value value;
};

using Squad::Testing::ReadBytes;

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// bytes are in the file on return; an empty string leaves a file of zero length.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The same count and seed give the same bytes again, so a test can rebuild the expected content
// instead of keeping a copy.
std::string RandomBytes(size_t count, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

// Picks the setter by trying each type in turn: get_if yields null when the value holds another
// type, and what is left must be a string.
void Store(Preferences& prefs, const Entry& entry)
{
    if (const int32_t* i = std::get_if<int32_t>(&entry.value))
        prefs.SetInt(entry.key, *i);
    else if (const float* f = std::get_if<float>(&entry.value))
        prefs.SetFloat(entry.key, *f);
    else
        prefs.SetString(entry.key, std::get<std::string>(entry.value));
}

// Floats compare by bit pattern, so -0 against +0 or a rounded neighbour fails.
void ExpectHolds(const Preferences& prefs, const Entry& entry)
{
    // Names the key in a failure, as this helper is often called in a loop. The ASSERT below
    // leaves only this helper; the calling test goes on.
    SCOPED_TRACE("key '" + entry.key + "'");
    ASSERT_TRUE(prefs.HasKey(entry.key));
    if (const int32_t* i = std::get_if<int32_t>(&entry.value))
    {
        // The default always differs from the expected value, so a getter that falls back to it
        // fails: for a stored 1 the default is 2, otherwise it is 1.
        EXPECT_EQ(prefs.GetInt(entry.key, *i == 1 ? 2 : 1), *i);
    }
    else if (const float* f = std::get_if<float>(&entry.value))
    {
        // The default is a NaN, whose bits match none of the floats stored by these tests.
        EXPECT_EQ(std::bit_cast<uint32_t>(prefs.GetFloat(entry.key, std::nanf(""))),
                  std::bit_cast<uint32_t>(*f))
            << "stored " << *f;
    }
    else
    {
        EXPECT_EQ(prefs.GetString(entry.key, "<default>"), std::get<std::string>(entry.value));
    }
}

class SqlitePreferencesTest : public testing::Test
{
protected:
    // One saved entry, "k" = 1.
    static void MakeStore(const std::filesystem::path& file)
    {
        // The store is closed on return, so callers can damage or lock the file without a
        // connection of their own in the way.
        auto prefs = SqlitePreferences::Open(file);
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("k", 1);
        ASSERT_TRUE(prefs->Save());
    }

    // Returns a value, so it cannot use ASSERT; callers must check for null themselves before
    // using the result. The reason for a failed open is printed here.
    std::unique_ptr<SqlitePreferences>
    OpenStore(int busyTimeoutMs = SqlitePreferences::DEFAULT_BUSY_TIMEOUT_MS)
    {
        std::string error;
        auto prefs = SqlitePreferences::Open(m_file, &error, busyTimeoutMs);
        EXPECT_NE(prefs, nullptr) << error;
        return prefs;
    }

    ScratchDir m_dir;
    // Built from m_dir, so the order of these two members matters.
    std::filesystem::path m_file = m_dir / "preferences.db";
};

// ---- Durability -------------------------------------------------------------------------------

TEST_F(SqlitePreferencesTest, EveryKindSurvivesAReopenExactly)
{
    // The values sit on edges where a conversion would show. 0.1f and 1.0f / 3.0f have no short
    // decimal form, the float after 1 differs in its last bit, and 16777216.0f is whole, so it
    // could come back as an int. Strings with a zero byte are built with an explicit length, here
    // 12, since a plain literal would stop after "before". Quotes and SQL text in keys and values
    // must be stored as data and not run.
    const std::vector<Entry> entries = {
        {"int.zero", 0},
        {"int.negative", -12345},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"float.tenth", 0.1f},
        {"float.third", 1.0f / 3.0f},
        {"float.after-one", std::nextafter(1.0f, 2.0f)},
        {"float.negative-zero", -0.0f},
        {"float.smallest-subnormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", FLT_MAX},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.whole", 16777216.0f},
        {"string.empty", std::string()},
        {"string.unicode",
         std::string("h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE")},
        {"string.invalid-utf8", std::string("\xFF\xFE\x80\x01\x7F\xC0", 6)},
        {"string.inner-nul", std::string("before\0after", 12)},
        {"string.long", std::string(200000, 'x') + "end"},
        {"string.sql", std::string("'); DROP TABLE preferences; --")},
        {"'; DELETE FROM preferences; --", 7},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87 \xF0\x9F\x94\x91", std::string("unicode key")},
        {"", std::string("empty key")},
    };
    {
        auto prefs = OpenStore();
        ASSERT_NE(prefs, nullptr);
        for (const Entry& entry : entries)
            Store(*prefs, entry);
        // A key passed as a view into a longer buffer must be cut at the view's end.
        prefs->SetInt(std::string_view("view-key-AND-MORE", 8), 5);
        ASSERT_TRUE(prefs->Save());
        EXPECT_FALSE(prefs->HasPendingChanges());
    }
    auto prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->WasRecovered());
    for (const Entry& entry : entries)
        ExpectHolds(*prefs, entry);
    EXPECT_EQ(prefs->GetInt("view-key"), 5);
    EXPECT_FALSE(prefs->HasKey("view-key-AND-MORE"));
    // The one extra row is "view-key": 22 entries make 23 rows. Counting from outside also shows
    // that no key was stored twice or cut short.
    EXPECT_EQ(RawDatabase(m_file).Query("SELECT count(*) FROM preferences"),
              std::to_string(entries.size() + 1));
}

TEST_F(SqlitePreferencesTest, OverwritesDeletesAndDeleteAllSurviveAReopen)
{
    {
        auto prefs = OpenStore();
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("a", 1);
        prefs->SetString("b", "bee");
        prefs->SetFloat("c", 2.0f);
        prefs->SetInt("d", 4);
        ASSERT_TRUE(prefs->Save());
        // The entry changes from int to string, so the save has to replace its kind along with its
        // value.
        prefs->SetString("a", "now text");
        prefs->DeleteKey("b");
        prefs->SetFloat("c", 3.0f);
        // Set and deleted between two saves, so the later change must win and no row may appear.
        prefs->SetInt("added-then-deleted", 9);
        prefs->DeleteKey("added-then-deleted");
        ASSERT_TRUE(prefs->Save());
    }
    {
        auto prefs = OpenStore();
        ASSERT_NE(prefs, nullptr);
        ExpectHolds(*prefs, {"a", std::string("now text")});
        // Asking for an int where a string is stored gives the default, not a conversion.
        EXPECT_EQ(prefs->GetInt("a", -1), -1);
        EXPECT_FALSE(prefs->HasKey("b"));
        ExpectHolds(*prefs, {"c", 3.0f});
        ExpectHolds(*prefs, {"d", 4});
        EXPECT_FALSE(prefs->HasKey("added-then-deleted"));

        // Order counts within one batch: what was set before DeleteAll is dropped, and what is set
        // after it is kept, even for a key such as "a" that was already in the file.
        prefs->SetInt("set-before-delete-all", 1);
        prefs->DeleteAll();
        prefs->SetInt("e", 5);
        prefs->SetString("a", "after delete-all");
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    ExpectHolds(*prefs, {"e", 5});
    ExpectHolds(*prefs, {"a", std::string("after delete-all")});
    for (const char* gone : {"c", "d", "set-before-delete-all"})
        EXPECT_FALSE(prefs->HasKey(gone)) << gone;
    // Just "e" and "a" are left, so the rows for "c" and "d" are really gone from the table and
    // not merely hidden.
    EXPECT_EQ(RawDatabase(m_file).Query("SELECT count(*) FROM preferences"), "2");
}

TEST_F(SqlitePreferencesTest, ChangesNotSavedAreGoneAfterAReopen)
{
    {
        auto prefs = OpenStore();
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("kept", 1);
        prefs->SetInt("deleted-unsaved", 2);
        ASSERT_TRUE(prefs->Save());
        // One overwrite, one new key and one delete are left pending, so each kind of change is
        // shown to need Save. The block's end destroys the store without it.
        prefs->SetInt("kept", 100);
        prefs->SetString("new-unsaved", "x");
        prefs->DeleteKey("deleted-unsaved");
        EXPECT_TRUE(prefs->HasPendingChanges());
    }
    {
        auto prefs = OpenStore();
        ASSERT_NE(prefs, nullptr);
        ExpectHolds(*prefs, {"kept", 1});
        ExpectHolds(*prefs, {"deleted-unsaved", 2});
        EXPECT_FALSE(prefs->HasKey("new-unsaved"));
        // Never saved, so the final reopen must still find "kept".
        prefs->DeleteAll();
    }
    auto prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    ExpectHolds(*prefs, {"kept", 1});
}

// ---- Failed saves -----------------------------------------------------------------------------

TEST_F(SqlitePreferencesTest, SaveBlockedByAnotherWriterKeepsChangesForTheNextSave)
{
    // The short wait keeps the blocked save below from holding up the test for the default
    // timeout.
    auto prefs = OpenStore(50);
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt("old", 1);
    ASSERT_TRUE(prefs->Save());

    RawDatabase other(m_file);
    // Takes the write lock at once without changing anything, so the save fails on the lock alone.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), "");
    // The batch mixes a delete-all with a new value, since the retry must repeat both: losing the
    // delete-all would leave "old" in the file.
    prefs->DeleteAll();
    prefs->SetInt("new", 2);
    {
        LogCapture log;
        EXPECT_FALSE(prefs->Save());
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, m_file.string()));
    }
    EXPECT_TRUE(prefs->HasPendingChanges());
    ASSERT_EQ(other.Exec("ROLLBACK"), "");
    // Read through the other connection, which sees the file and not the store's memory.
    EXPECT_EQ(other.Query("SELECT count(*) FROM preferences WHERE key = 'old'"), "1");

    EXPECT_TRUE(prefs->Save());
    EXPECT_FALSE(prefs->HasPendingChanges());
    prefs.reset();
    prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->HasKey("old")) << "the delete-all must survive the failed attempt";
    ExpectHolds(*prefs, {"new", 2});
}

TEST_F(SqlitePreferencesTest, SaveFailingPartWayWritesNothing)
{
    auto prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt("a.first", 1);
    ASSERT_TRUE(prefs->Save());

    RawDatabase other(m_file);
    // The trigger is part of the database file, so it also fires for the store's own connection.
    // RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so the rows
    // written earlier disappear only if the save rolls back as a whole.
    ASSERT_EQ(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'z.poison' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"),
              "");
    // Keys are written in order, so both "a." and "b." rows are written before the refusal.
    prefs->SetInt("a.first", 2);
    prefs->SetInt("b.second", 3);
    prefs->SetInt("z.poison", 4);
    {
        LogCapture log;
        EXPECT_FALSE(prefs->Save());
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "refused by the test"));
    }
    // The old value and the single row show that neither the update of "a.first" nor the new
    // "b.second" was committed.
    EXPECT_EQ(other.Query("SELECT value FROM preferences WHERE key = 'a.first'"), "1");
    EXPECT_EQ(other.Query("SELECT count(*) FROM preferences"), "1");
    EXPECT_EQ(prefs->GetInt("a.first"), 2) << "memory keeps the unsaved value";

    // With the cause removed, a plain second Save must write all three changes without their being
    // set again.
    ASSERT_EQ(other.Exec("DROP TRIGGER refuse"), "");
    EXPECT_TRUE(prefs->Save());
    prefs.reset();
    prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    ExpectHolds(*prefs, {"a.first", 2});
    ExpectHolds(*prefs, {"b.second", 3});
    ExpectHolds(*prefs, {"z.poison", 4});
}

TEST_F(SqlitePreferencesTest, FailedSaveHoldingADeleteAllAppliesNothingAndTheNextSaveAppliesAll)
{
    auto prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    for (const char* key : {"a", "b", "c"})
        prefs->SetInt(key, 1);
    ASSERT_TRUE(prefs->Save());

    RawDatabase other(m_file);
    ASSERT_EQ(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'z.poison' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"),
              "");
    prefs->SetInt("a", 5); // dropped by the delete-all that follows
    prefs->DeleteAll();
    // The delete-all and the row for "b" are written inside the transaction before the refusal.
    prefs->SetInt("b", 20);
    prefs->SetInt("z.poison", 3);
    // Deleting a key that was never stored must neither count as an error nor disturb the rest of
    // the batch.
    prefs->DeleteKey("z.never");
    {
        LogCapture log;
        // The second attempt starts from what the first one put back, so a change or delete-all
        // lost on failure would show here or in the final save.
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_FALSE(prefs->Save()) << "attempt " << attempt;
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "changes and a delete-all kept for the next save"));
    }
    // Joins all rows into one string, so a single comparison covers keys, values and the absence
    // of extra rows.
    EXPECT_EQ(other.Query("SELECT group_concat(key || '=' || value, ',') FROM preferences"), "a=1,b=1,c=1")
        << "not half-applied";
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetInt("b"), 20);
    EXPECT_TRUE(prefs->HasPendingChanges());

    ASSERT_EQ(other.Exec("DROP TRIGGER refuse"), "");
    EXPECT_TRUE(prefs->Save());
    EXPECT_FALSE(prefs->HasPendingChanges());
    // "a" and "c" went with the delete-all, "b" was set again after it, and "z.never" left nothing
    // behind.
    EXPECT_EQ(other.Query("SELECT group_concat(key || '=' || value, ',') FROM preferences"),
              "b=20,z.poison=3");
    prefs.reset();
    prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    for (const char* gone : {"a", "c"})
        EXPECT_FALSE(prefs->HasKey(gone)) << gone;
    ExpectHolds(*prefs, {"b", 20});
    ExpectHolds(*prefs, {"z.poison", 3});
}

// ---- Files that cannot be written are refused at open ----------------------------------------

TEST_F(SqlitePreferencesTest, ReadOnlyDatabaseIsRefusedAtOpenNamingTheFile)
{
    struct Case
    {
        const char* name;
        const char* suffix; // which of the files is made read-only
        Testing::UnwritablePath::How how;
    };
    const Case cases[] = {
        // The write bits stop the game even for root, whom the system would let write.
        {"mode 0444", "", Testing::UnwritablePath::How::MODE_BITS},
        {"the system refuses writes", "", Testing::UnwritablePath::How::SYSTEM_REFUSAL},
        {"its log has mode 0444", "-wal", Testing::UnwritablePath::How::MODE_BITS},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case keeps the snapshot free of files from the case before.
        ScratchDir dir;
        const std::filesystem::path file = dir / "preferences.db";
        MakeStore(file);
        // A log has to exist before it can be made read-only. A normal close would fold it into
        // the database and remove it, so the writer leaves an update in it on purpose.
        if (*c.suffix)
        {
            RawDatabase writer(file);
            ASSERT_EQ(writer.Exec("UPDATE preferences SET value = 2 WHERE key = 'k'"), "");
            writer.KeepLogOnClose();
        }
        const std::filesystem::path readOnlyFile = file.string() + c.suffix;
        Testing::UnwritablePath readOnly(readOnlyFile, c.how);
        // Reported as a failure and not skipped silently, since otherwise the case would seem to
        // pass without having tested anything.
        if (!readOnly.Active())
        {
            ADD_FAILURE() << "cannot make " << readOnlyFile << " read-only here";
            continue;
        }
        // Taken after the file was made read-only, so the comparison below covers just what Open
        // does.
        const Testing::FolderSnapshot before = Testing::SnapshotOf(dir.Path());
        LogCapture log;
        std::string error;
        EXPECT_EQ(SqlitePreferences::Open(file, &error), nullptr);
        EXPECT_NE(error.find(readOnlyFile.string() + " is read-only"), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "is read-only"));
        EXPECT_EQ(Testing::SnapshotOf(dir.Path()), before) << "the file is left as it is";
    }
}

// ---- Damaged and foreign files ----------------------------------------------------------------

struct DamageCase
{
    const char* name;
    // Writes the damaged file; returns a key it held, "" when it held none we could name.
    std::function<std::string(const std::filesystem::path& file)> make;
};

// Closes the store before returning, so the file can be damaged directly. With 400 entries the
// values alone take 40,000 bytes, enough to fill many pages. The returned "key0" is always among
// the entries as long as at least one is asked for.
std::string MakeRealStore(const std::filesystem::path& file, int entries)
{
    auto prefs = SqlitePreferences::Open(file);
    for (int i = 0; i < entries; ++i)
        prefs->SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    prefs->Save();
    return "key0";
}

const DamageCase DAMAGE_CASES[] = {
    {"RandomBytes",
     [](const std::filesystem::path& file)
     {
         // Neither the database nor the log has a usable header, so nothing can be read; the log
         // is there to show that it is moved along with the file.
         WriteBytes(file, RandomBytes(8192, 1));
         WriteBytes(std::filesystem::path(file.string() + "-wal"), RandomBytes(4096, 2));
         return std::string();
     }},
    {"TruncatedDatabase",
     [](const std::filesystem::path& file)
     {
         std::string key = MakeRealStore(file, 400);
         // Cuts the file inside its second 4096 bytes, so the header still describes a database
         // much longer than what is left.
         std::filesystem::resize_file(file, 6000);
         return key;
     }},
    {"GarbledPages",
     [](const std::filesystem::path& file)
     {
         std::string key = MakeRealStore(file, 400);
         std::string bytes = ReadBytes(file);
         // The first 4096 bytes, with the database header, stay as they are and the rest is
         // replaced at equal length. The file still looks like a database from its start and
         // proves bad only when its pages are read.
         std::string noise = RandomBytes(bytes.size() - 4096, 3);
         bytes.replace(4096, noise.size(), noise);
         WriteBytes(file, bytes);
         return key;
     }},
    {"ForeignTable",
     [](const std::filesystem::path& file)
     {
         // A sound SQLite file that holds someone else's table, so a check of the file format
         // alone would not turn it down.
         RawDatabase(file).Exec(
             "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1)");
         return std::string();
     }},
    {"WrongColumns",
     [](const std::filesystem::path& file)
     {
         // The table has the right name and the version is set to 1, so only its columns give it
         // away: two instead of the three that the other tests insert.
         RawDatabase(file).Exec(
             "CREATE TABLE preferences (key TEXT PRIMARY KEY, value); PRAGMA user_version = 1; "
             "INSERT INTO preferences VALUES ('old', 1)");
         return std::string("old");
     }},
    {"OtherSchemaVersion",
     [](const std::filesystem::path& file)
     {
         // The rows stay intact and readable; the version number alone must keep them from being
         // loaded.
         std::string key = MakeRealStore(file, 3);
         RawDatabase(file).Exec("PRAGMA user_version = 2");
         return key;
     }},
};

class SqlitePreferencesDamageTest : public SqlitePreferencesTest,
                                    public testing::WithParamInterface<DamageCase>
{
};

TEST_P(SqlitePreferencesDamageTest, IsMovedAsideWithItsLogAndAFreshStoreStarts)
{
    std::string heldKey = GetParam().make(m_file);
    std::filesystem::path walFile = m_file.string() + "-wal";
    // Read before the open, which moves the file away and puts a new one in its place.
    std::string damagedBytes = ReadBytes(m_file);
    bool hadWal = std::filesystem::exists(walFile);
    std::string walBytes = hadWal ? ReadBytes(walFile) : std::string();

    // Declared outside the block so that the store outlives the log capture and can be examined
    // further below.
    std::unique_ptr<SqlitePreferences> prefs;
    {
        LogCapture log;
        prefs = OpenStore();
        ASSERT_NE(prefs, nullptr);
        ASSERT_TRUE(prefs->WasRecovered());
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, m_file.string()));
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, prefs->MovedAsideTo().string()));
    }
    // May refer into the store, so it is used only before the reset further down.
    const std::filesystem::path& aside = prefs->MovedAsideTo();
    EXPECT_EQ(aside.parent_path(), m_file.parent_path());
    // Finding the text at position 0 means the name starts with it; what follows is left open, as
    // it has to differ between recoveries.
    EXPECT_EQ(aside.filename().string().rfind("preferences.db.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(ReadBytes(aside), damagedBytes) << "the damaged file is kept as it was";
    if (hadWal)
    {
        EXPECT_EQ(ReadBytes(aside.string() + "-wal"), walBytes);
    }
    // Even where the old rows could still be read, as with the other schema version, they must not
    // turn up in the fresh store.
    if (!heldKey.empty())
    {
        EXPECT_FALSE(prefs->HasKey(heldKey));
    }

    // The replacement must be a working store: it takes a change, saves it and opens again without
    // another recovery.
    prefs->SetInt("after", 1);
    ASSERT_TRUE(prefs->Save());
    prefs.reset();
    prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->WasRecovered());
    ExpectHolds(*prefs, {"after", 1});
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferencesDamageTest, testing::ValuesIn(DAMAGE_CASES),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SqlitePreferencesTest, RepeatedRecoveriesNeverOverwriteAnEarlierCopy)
{
    // A set drops duplicates, so three paths at the end mean that no name was used twice.
    std::set<std::filesystem::path> asides;
    for (uint32_t seed = 10; seed < 13; ++seed)
    {
        // Overwrites the fresh store left by the round before, so each round starts from a damaged
        // file at the same path. The differing seeds let the byte comparison tell the copies
        // apart.
        WriteBytes(m_file, RandomBytes(2048, seed));
        LogCapture log;
        auto prefs = OpenStore();
        ASSERT_NE(prefs, nullptr);
        ASSERT_TRUE(prefs->WasRecovered());
        EXPECT_EQ(ReadBytes(prefs->MovedAsideTo()), RandomBytes(2048, seed));
        asides.insert(prefs->MovedAsideTo());
    }
    EXPECT_EQ(asides.size(), 3u);
    for (const std::filesystem::path& aside : asides)
        EXPECT_TRUE(std::filesystem::exists(aside)) << aside;
}

TEST_F(SqlitePreferencesTest, EmptyFileIsAFreshStoreNotDamage)
{
    // SQLite takes a file of zero length for a new database, so nothing is lost and no error may
    // be logged.
    WriteBytes(m_file, "");
    LogCapture log;
    auto prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->WasRecovered());
    EXPECT_EQ(log.Count(LogSeverity::ERROR), 0u);
    prefs->SetInt("k", 1);
    EXPECT_TRUE(prefs->Save());
}

TEST_F(SqlitePreferencesTest, UnreadableRowsAreSkippedReportedAndKept)
{
    // Adds one ordinary row, "key0", for the count at the end.
    MakeRealStore(m_file, 1);
    // Kinds 0, 1 and 2 are int, float and string. Each bad row breaks one rule: an unknown kind,
    // text where a number belongs, 1099511627776 (2 to the 40th) too wide for 32 bits, 1e300
    // beyond the range of a float, and a null string.
    ASSERT_EQ(RawDatabase(m_file).Exec("INSERT INTO preferences VALUES "
                                       "('bad.kind', 9, 1), ('bad.int-text', 0, 'text'), "
                                       "('bad.int-wide', 0, 1099511627776), ('bad.float-text', 1, 'x'), "
                                       "('bad.float-huge', 1, 1e300), ('bad.string-null', 2, NULL), "
                                       "('good', 0, 7)"),
              "");
    LogCapture log;
    auto prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    // Bad rows in a sound file are no reason to start over, so the good row is still read from the
    // same file.
    EXPECT_FALSE(prefs->WasRecovered());
    ExpectHolds(*prefs, {"good", 7});
    for (const char* bad :
         {"bad.kind", "bad.int-text", "bad.int-wide", "bad.float-text", "bad.float-huge", "bad.string-null"})
    {
        EXPECT_FALSE(prefs->HasKey(bad)) << bad;
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, std::string("'") + bad + "'")) << bad;
    }
    prefs->SetInt("other", 1);
    ASSERT_TRUE(prefs->Save());
    // "key0", the seven inserted rows and "other" make 9. A save that rewrote the table from
    // memory would have dropped the six unreadable ones.
    EXPECT_EQ(RawDatabase(m_file).Query("SELECT count(*) FROM preferences"), "9");
}

// ---- Files that cannot be opened are left alone -----------------------------------------------

TEST_F(SqlitePreferencesTest, DatabaseLockedByAnotherProgramFailsWithoutMovingIt)
{
    MakeRealStore(m_file, 2);
    {
        RawDatabase holder(m_file);
        // Exclusive locking mode together with a write keeps other connections from even reading,
        // which a plain write transaction need not do. The update sets the value to itself, so the
        // data stays the same.
        ASSERT_EQ(holder.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "UPDATE preferences SET value = value WHERE key = 'key0'"),
                  "");
        LogCapture log;
        std::string error;
        // Waits just 50 ms, as the lock is not released until after this call.
        EXPECT_EQ(SqlitePreferences::Open(m_file, &error, 50), nullptr);
        EXPECT_NE(error.find(m_file.string()), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, m_file.string()));
        ASSERT_EQ(holder.Exec("COMMIT"), "");
    }
    // A busy file is not a damaged one, so no copy may have been set aside.
    for (const auto& item : std::filesystem::directory_iterator(m_dir.Path()))
        EXPECT_EQ(item.path().string().find(".corrupt-"), std::string::npos) << item.path();
    // Once the lock is gone the same file opens normally with its entries in place.
    auto prefs = OpenStore();
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->WasRecovered());
    EXPECT_TRUE(prefs->HasKey("key1"));
}

TEST_F(SqlitePreferencesTest, MissingFolderFailsNamingTheFile)
{
    // Two folder levels are missing, so the file cannot be created.
    std::filesystem::path file = m_dir / "no" / "such" / "preferences.db";
    LogCapture log;
    std::string error;
    EXPECT_EQ(SqlitePreferences::Open(file, &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogSeverity::ERROR, file.string()));
    // Open must not create the missing folders on its own.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "no"));
}

} // namespace
} // namespace Engine
