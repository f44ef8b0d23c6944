// A damaged database costs only the entries on its damaged pages: everything else is read into
// the fresh store, and the damaged copy is kept with its log.

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/FileBytes.h"
#include "tests/platform/prefs/RawDatabase.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

namespace Engine
{
namespace
{

using Testing::RawDatabase;
using Testing::ScratchDir;

// Kept below 10000 so that KeyOf's four digits suffice; past that, text order and number order
// would part.
constexpr int ENTRY_COUNT = 400;

// Zero padding makes text order equal number order, so key0009 sorts before key0010. KeysByLeaf
// relies on this to work out which keys a page holds without reading it.
std::string KeyOf(int n)
{
    char key[16];
    std::snprintf(key, sizeof key, "key%04d", n);
    return key;
}

// The number is part of the text, so a value salvaged under the wrong key fails the comparison.
// For n = 27 the result is "value 27 " followed by 90 times 'b', since 27 % 26 is 1.
std::string ValueOf(int n)
{
    return "value " + std::to_string(n) + " " + std::string(90, static_cast<char>('a' + n % 26));
}

using Squad::Testing::ReadBytes;

struct TablePage
{
    // Counted from 1, as SQLite does; Garble subtracts 1 to get the file offset.
    int number = 0;
    std::string type; // "internal", "leaf" or "overflow"
    // On a leaf this is the number of keys it holds, which KeysByLeaf uses to deal out the sorted
    // keys.
    int cells = 0;
};

class SqlitePreferencesSalvageTest : public testing::Test
{
protected:
    // ENTRY_COUNT entries of about 100 bytes: the table spans a dozen leaf pages under one root.
    void MakeStore(const std::filesystem::path& file)
    {
        auto prefs = SqlitePreferences::Open(file);
        ASSERT_NE(prefs, nullptr);
        for (int n = 0; n < ENTRY_COUNT; ++n)
            prefs->SetString(KeyOf(n), ValueOf(n));
        ASSERT_TRUE(prefs->Save());
    }

    // The table's pages in key order, read before any damage.
    static std::vector<TablePage> PagesOf(const std::filesystem::path& file, const char* type)
    {
        // dbstat gives one row per page, and its path column spells the way down from the root, so
        // sorting by it yields the leaves from the lowest keys to the highest.
        std::vector<TablePage> pages;
        for (const auto& row : RawDatabase(file).Rows("SELECT pageno, pagetype, ncell FROM dbstat "
                                                      "WHERE name = 'preferences' ORDER BY path"))
        {
            if (row[1] == type)
                pages.push_back({std::stoi(row[0]), row[1], std::stoi(row[2])});
        }
        return pages;
    }

    // In a two-level index tree the root's cells separate the leaves, so leaf i holds the run
    // of sorted keys after the i-th separator.
    static std::vector<std::vector<std::string>> KeysByLeaf(const std::vector<TablePage>& leaves)
    {
        std::vector<std::vector<std::string>> keysByLeaf;
        // Runs through the sorted key numbers across all leaves. If the first leaf has 30 cells it
        // gets key0000 to key0029, key0030 is the separator, and the second leaf starts at
        // key0031. Separators appear in no leaf's list, so the tests expect them to survive damage
        // to any leaf. This holds only while the table contains exactly the KeyOf entries.
        int next = 0;
        for (const TablePage& leaf : leaves)
        {
            std::vector<std::string>& keys = keysByLeaf.emplace_back();
            for (int i = 0; i < leaf.cells; ++i)
                keys.push_back(KeyOf(next++));
            ++next; // the separator in the root
        }
        return keysByLeaf;
    }

    static void Garble(const std::filesystem::path& file, int pageNumber, uint32_t seed)
    {
        // The size is read through SQLite from the header on page 1, so a second Garble on the
        // same file still works as long as page 1 is left alone. The temporary connection is
        // closed before the raw write below.
        const int pageSize = std::stoi(RawDatabase(file).Query("PRAGMA page_size"));
        std::mt19937 rng(seed);
        std::string noise(static_cast<size_t>(pageSize), '\0');
        for (char& c : noise)
            c = static_cast<char>(rng());
        // Opening for both reading and writing keeps the rest of the file; output alone would
        // truncate it. With 4096-byte pages, page 3 starts at offset 8192.
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(pageNumber - 1) * pageSize);
        out.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }

    // Checks both directions: a lost key must be absent rather than hold garbage, and every other
    // key must have its exact value. The default "<lost>" can never equal a ValueOf text, so a
    // missing key fails too.
    static void ExpectSalvaged(const SqlitePreferences& prefs, const std::set<std::string>& lost)
    {
        for (int n = 0; n < ENTRY_COUNT; ++n)
        {
            if (lost.contains(KeyOf(n)))
                EXPECT_FALSE(prefs.HasKey(KeyOf(n))) << KeyOf(n) << " was on a damaged page";
            else
                EXPECT_EQ(prefs.GetString(KeyOf(n), "<lost>"), ValueOf(n)) << KeyOf(n);
        }
    }

    ScratchDir m_dir;
    // Built from m_dir, so it must stay declared after it.
    std::filesystem::path m_file = m_dir / "preferences.db";
};

struct LeafDamageCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Which leaves to garble, as fractions of the way through the table.
    std::vector<double> where;
};

class SqlitePreferencesLeafDamageTest : public SqlitePreferencesSalvageTest,
                                        public testing::WithParamInterface<LeafDamageCase>
{
};

TEST_P(SqlitePreferencesLeafDamageTest, KeepsEveryEntryOnAnIntactPage)
{
    MakeStore(m_file);
    const std::vector<TablePage> leaves = PagesOf(m_file, "leaf");
    // Eight leaves also keep the chosen fractions apart: 0.1, 0.4 and 0.8 of 8 pick leaves 0, 3
    // and 6, with intact leaves between them.
    ASSERT_GE(leaves.size(), 8u) << "the table must span many pages";
    ASSERT_EQ(PagesOf(m_file, "internal").size(), 1u) << "the key layout below assumes one root";
    const auto keysByLeaf = KeysByLeaf(leaves);
    std::set<std::string> lost;
    for (double where : GetParam().where)
    {
        // The cap is needed for 1.0: with 12 leaves it gives 12, one past the end, and becomes 11,
        // while 0.5 gives 6.
        size_t leaf =
            std::min(leaves.size() - 1, static_cast<size_t>(where * static_cast<double>(leaves.size())));
        Garble(m_file, leaves[leaf].number, static_cast<uint32_t>(leaf));
        lost.insert(keysByLeaf[leaf].begin(), keysByLeaf[leaf].end());
    }

    LogCapture log;
    auto prefs = SqlitePreferences::Open(m_file);
    ASSERT_NE(prefs, nullptr);
    ASSERT_TRUE(prefs->WasRecovered());
    ExpectSalvaged(*prefs, lost);
    EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "could not be read")) << "the loss is reported";
    EXPECT_FALSE(prefs->HasPendingChanges()) << "the salvaged entries are saved at once";

    // The first store is closed before the second opens, so what is checked now comes from the
    // fresh file and not from memory. No recovery this time shows that the fresh file is sound.
    prefs.reset();
    prefs = SqlitePreferences::Open(m_file);
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->WasRecovered());
    ExpectSalvaged(*prefs, lost);
}

INSTANTIATE_TEST_SUITE_P(Pages, SqlitePreferencesLeafDamageTest,
                         testing::Values(LeafDamageCase{"Middle", {0.5}}, LeafDamageCase{"First", {0.0}},
                                         LeafDamageCase{"Last", {1.0}},
                                         // Intact pages between two damaged ones are reached only
                                         // by probing from inside the unread stretch.
                                         LeafDamageCase{"TwoApart", {0.25, 0.75}},
                                         LeafDamageCase{"ThreeApart", {0.1, 0.4, 0.8}}),
                         [](const testing::TestParamInfo<LeafDamageCase>& info) { return info.param.name; });

TEST_F(SqlitePreferencesSalvageTest, ADamagedLongValueCostsOnlyItsOwnEntryAndIsNamed)
{
    MakeStore(m_file);
    {
        auto prefs = SqlitePreferences::Open(m_file);
        ASSERT_NE(prefs, nullptr);
        // The key sorts between key0100 and key0101, so the long value hangs off a leaf full of
        // ordinary entries that must not be lost with it. 40000 bytes do not fit on a page and
        // spill into a chain of overflow pages.
        prefs->SetString("key0100.big", std::string(40000, 'b'));
        ASSERT_TRUE(prefs->Save());
    }
    const std::vector<TablePage> overflow = PagesOf(m_file, "overflow");
    // With three or more pages the middle one is neither the first nor the last of the chain: 3 /
    // 2 is index 1.
    ASSERT_GE(overflow.size(), 3u);
    Garble(m_file, overflow[overflow.size() / 2].number, 7);

    LogCapture log;
    auto prefs = SqlitePreferences::Open(m_file);
    ASSERT_NE(prefs, nullptr);
    ASSERT_TRUE(prefs->WasRecovered());
    ExpectSalvaged(*prefs, {});
    EXPECT_FALSE(prefs->HasKey("key0100.big"));
    EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "lost 1 entries: 'key0100.big'"));
}

TEST_F(SqlitePreferencesSalvageTest, ReadsChangesStillInTheLogAndKeepsTheLogWithTheDamagedCopy)
{
    MakeStore(m_file);
    // Read before the extra row goes in, so the cell counts still match the KeyOf entries alone.
    const std::vector<TablePage> leaves = PagesOf(m_file, "leaf");
    const auto keysByLeaf = KeysByLeaf(leaves);
    {
        // As a crash would leave it: the last changes only in the log, beside its -shm.
        RawDatabase writer(m_file);
        ASSERT_EQ(writer.Exec("INSERT INTO preferences VALUES ('zz.in-log', 0, 7)"), "");
        writer.KeepLogOnClose();
    }
    const std::filesystem::path wal = m_file.string() + "-wal";
    // Without a filled log the test would pass without proving anything about it.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    ASSERT_TRUE(std::filesystem::exists(m_file.string() + "-shm"));
    // The damaged leaf is in the middle because the row in the log sorts last: the log holds a
    // newer copy of the last leaf, which would hide damage done to that page in the main file.
    Garble(m_file, leaves[leaves.size() / 2].number, 3);
    // Taken after the damage and before Open, since the copy set aside must match the damaged file
    // byte for byte.
    const std::string damagedBytes = ReadBytes(m_file);
    const std::string walBytes = ReadBytes(wal);

    LogCapture log;
    auto prefs = SqlitePreferences::Open(m_file);
    ASSERT_NE(prefs, nullptr);
    ASSERT_TRUE(prefs->WasRecovered());
    const std::set<std::string> lost(keysByLeaf[leaves.size() / 2].begin(),
                                     keysByLeaf[leaves.size() / 2].end());
    ExpectSalvaged(*prefs, lost);
    EXPECT_EQ(prefs->GetInt("zz.in-log", -1), 7);

    // The log and -shm must carry the copy's new name plus their suffix, or SQLite would not pair
    // them with it.
    const std::string aside = prefs->MovedAsideTo().string();
    EXPECT_EQ(ReadBytes(aside), damagedBytes);
    EXPECT_EQ(ReadBytes(aside + "-wal"), walBytes) << "the log is kept as it was";
    EXPECT_TRUE(std::filesystem::exists(aside + "-shm"));
    EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "with its -wal, -shm"));
}

TEST_F(SqlitePreferencesSalvageTest, ADamagedDatabaseBehindALinkIsKeptBesideTheRealFile)
{
    ScratchDir elsewhere;
    // The store lives in another folder than the link, so the two possible places for the copy can
    // be told apart.
    const std::filesystem::path real = elsewhere / "saves.db";
    MakeStore(real);
    std::filesystem::create_symlink(real, m_file);
    const std::vector<TablePage> leaves = PagesOf(real, "leaf");
    const auto keysByLeaf = KeysByLeaf(leaves);
    Garble(real, leaves[1].number, 5);

    LogCapture log;
    auto prefs = SqlitePreferences::Open(m_file);
    ASSERT_NE(prefs, nullptr);
    ASSERT_TRUE(prefs->WasRecovered());
    EXPECT_EQ(prefs->MovedAsideTo().parent_path(), elsewhere.Path());
    ExpectSalvaged(*prefs, std::set<std::string>(keysByLeaf[1].begin(), keysByLeaf[1].end()));
    EXPECT_TRUE(std::filesystem::is_symlink(m_file)) << "the link is the player's; it stays";
    prefs.reset();
    // The store is closed first. Checking through the real path shows that the new database was
    // created there, not in place of the link.
    EXPECT_EQ(RawDatabase(real).Query("PRAGMA quick_check"), "ok")
        << "the fresh file is where the link points";
}

} // namespace
} // namespace Engine
