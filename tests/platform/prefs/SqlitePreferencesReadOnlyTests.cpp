// Opening for inspection reads every committed entry and changes nothing on disk, whatever
// companions the database has, while the game writes it, and in a folder nobody may write.

#include "platform/core/Log.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/platform/prefs/FolderSnapshot.h"
#include "tests/platform/prefs/HoldingProcess.h"
#include "tests/platform/prefs/RawDatabase.h"
#include "tests/support/ScratchDir.h"
#include "tests/platform/prefs/UnwritablePath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace Engine
{
namespace
{

using Testing::Describe;
using Testing::FolderSnapshot;
using Testing::HoldingProcess;
using Testing::RawDatabase;
using Testing::ScratchDir;
using Testing::SnapshotOf;
using Testing::UnwritablePath;

enum class Leftovers
{
    CLEAN_CLOSE, // the game closed: everything is in the file
    CRASH_LOG,   // a crash left the last save in the log, beside its -shm
    LOG_WITHOUT_SHM,
    LIVE_WRITER, // the game is running and its last save is only in the log
};

struct InspectionCase
{
    const char* name;
    Leftovers leftovers;
    bool readOnlyFolder;
};

class SqlitePreferencesReadOnlyTest : public testing::Test
{
protected:
    void Seed()
    {
        auto prefs = SqlitePreferences::Open(m_file);
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("coins", 120);
        prefs->SetString("name", "Ann");
        ASSERT_TRUE(prefs->Save());
    }

    // Leaves the files as the case says; the last save sets coins to 250 where it is not yet in
    // the file itself.
    void Leave(Leftovers leftovers)
    {
        if (leftovers == Leftovers::CLEAN_CLOSE)
            return;
        if (leftovers == Leftovers::LIVE_WRITER)
        {
            StartGameThatWrites();
            return;
        }
        {
            RawDatabase writer(m_file);
            ASSERT_EQ(writer.Exec("UPDATE preferences SET value = 250 WHERE key = 'coins'"), "");
            writer.KeepLogOnClose();
        }
        ASSERT_GT(std::filesystem::file_size(m_file.string() + "-wal"), 0u);
        if (leftovers == Leftovers::LOG_WITHOUT_SHM)
            std::filesystem::remove(m_file.string() + "-shm");
    }

    // Another process, as the game would be: it holds the folder's lock and an open
    // connection whose last commit is only in the log. (In this process it would share SQLite's
    // mapping of the -shm with the reader.)
    void StartGameThatWrites()
    {
        // The lock and the connection are kept (in the child's copy of this fixture) until it is
        // killed.
        m_game = std::make_unique<HoldingProcess>(
            [this]
            {
                m_gameLock = InstanceLock::Acquire(m_dir.Path());
                m_gameWriter = std::make_unique<RawDatabase>(m_file);
                return m_gameLock &&
                       m_gameWriter->Exec("UPDATE preferences SET value = 250 WHERE key = 'coins'").empty();
            });
        ASSERT_TRUE(m_game->Ready());
    }

    ScratchDir m_dir;
    std::filesystem::path m_file = m_dir / "preferences.db";
    std::unique_ptr<InstanceLock> m_gameLock;
    std::unique_ptr<RawDatabase> m_gameWriter;
    std::unique_ptr<HoldingProcess> m_game;
};

class SqlitePreferencesInspectionTest : public SqlitePreferencesReadOnlyTest,
                                        public testing::WithParamInterface<InspectionCase>
{
};

TEST_P(SqlitePreferencesInspectionTest, ReadsTheLastCommitAndChangesNothingOnDisk)
{
    Seed();
    Leave(GetParam().leftovers);
    std::optional<UnwritablePath> readOnly;
    if (GetParam().readOnlyFolder)
    {
        readOnly.emplace(m_dir.Path(), UnwritablePath::How::SYSTEM_REFUSAL);
        if (!readOnly->Active())
            GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
    }
    const FolderSnapshot before = SnapshotOf(m_dir.Path());

    std::string error;
    auto prefs = SqlitePreferences::OpenReadOnly(m_file, &error);
    ASSERT_NE(prefs, nullptr) << error;
    EXPECT_TRUE(prefs->IsReadOnly());
    EXPECT_EQ(prefs->GetInt("coins"), GetParam().leftovers == Leftovers::CLEAN_CLOSE ? 120 : 250);
    EXPECT_EQ(prefs->GetString("name"), "Ann");
    prefs.reset();

    const FolderSnapshot after = SnapshotOf(m_dir.Path());
    EXPECT_EQ(after, before) << "before:\n" << Describe(before) << "after:\n" << Describe(after);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, SqlitePreferencesInspectionTest,
    testing::Values(InspectionCase{"CleanClose", Leftovers::CLEAN_CLOSE, false},
                    InspectionCase{"CleanCloseReadOnlyFolder", Leftovers::CLEAN_CLOSE, true},
                    InspectionCase{"CrashLog", Leftovers::CRASH_LOG, false},
                    InspectionCase{"CrashLogReadOnlyFolder", Leftovers::CRASH_LOG, true},
                    InspectionCase{"LogWithoutShm", Leftovers::LOG_WITHOUT_SHM, false},
                    InspectionCase{"LogWithoutShmReadOnlyFolder", Leftovers::LOG_WITHOUT_SHM, true},
                    InspectionCase{"LiveWriter", Leftovers::LIVE_WRITER, false}),
    [](const testing::TestParamInfo<InspectionCase>& info) { return info.param.name; });

TEST_F(SqlitePreferencesReadOnlyTest, DamagedOrMissingFileIsAnErrorAndStaysAsItWas)
{
    Seed();
    {
        std::fstream out(m_file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(4096);
        out << std::string(4096, '\x5A');
    }
    const FolderSnapshot before = SnapshotOf(m_dir.Path());
    LogCapture log;
    std::string error;
    EXPECT_EQ(SqlitePreferences::OpenReadOnly(m_file, &error), nullptr);
    EXPECT_NE(error.find(m_file.string() + " is damaged"), std::string::npos) << error;
    EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogSeverity::ERROR, m_file.string()));
    EXPECT_EQ(SnapshotOf(m_dir.Path()), before) << "nothing moved aside or created:\n"
                                                << Describe(SnapshotOf(m_dir.Path()));

    const std::filesystem::path missing = m_dir / "missing.db";
    EXPECT_EQ(SqlitePreferences::OpenReadOnly(missing, &error), nullptr);
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SqlitePreferencesReadOnlyTest, RefusesEveryChangeWithAnError)
{
    Seed();
    const FolderSnapshot before = SnapshotOf(m_dir.Path());
    auto prefs = SqlitePreferences::OpenReadOnly(m_file);
    ASSERT_NE(prefs, nullptr);
    LogCapture log;
    const std::function<void(SqlitePreferences&)> changes[] = {
        [](SqlitePreferences& p) { p.SetInt("coins", 1); },
        [](SqlitePreferences& p) { p.SetFloat("coins", 1.0f); },
        [](SqlitePreferences& p) { p.SetString("name", "Bob"); },
        [](SqlitePreferences& p) { p.DeleteKey("coins"); },
        [](SqlitePreferences& p) { p.DeleteAll(); },
    };
    for (const auto& change : changes)
        change(*prefs);
    EXPECT_EQ(log.Count(LogSeverity::ERROR), std::size(changes));
    EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "open read-only"));
    EXPECT_EQ(prefs->GetInt("coins"), 120);
    EXPECT_EQ(prefs->GetString("name"), "Ann");
    EXPECT_FALSE(prefs->HasPendingChanges());
    EXPECT_FALSE(prefs->Save());
    prefs.reset();
    EXPECT_EQ(SnapshotOf(m_dir.Path()), before);
}

} // namespace
} // namespace Engine
