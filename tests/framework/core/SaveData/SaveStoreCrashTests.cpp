// A process killed at random moments while saving loses nothing that an earlier save
// committed: after a reopen every bucket decodes and holds at least the last reported save,
// and values of different buckets come from the same save.

#include "framework/core/SaveData/Buckets/BucketGameCore.h"
#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/framework/core/SaveData/SaveTestSupport.h"
#include "tests/support/ScratchDir.h"

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace MWCore::SaveData
{
namespace
{

using G = BucketGameplaySubmodule;

// The exit codes let the parent's failure message tell a database that did not open (2) from a
// save or report that failed (3).
constexpr int CHILD_OPEN_FAILED = 2;
constexpr int CHILD_SAVE_FAILED = 3;
// Ties the level in one bucket to the balance in another: a balance of 1234 goes with level 234.
constexpr int LEVEL_MODULUS = 1000;

// A few kilobytes of items, so that a save takes long enough to be hit in the middle.
std::vector<std::string> ItemsFor(int64_t n)
{
    // The numbers depend on n, so a list identifies its save: for n = 2 it runs from "item-62" to
    // "item-261".
    std::vector<std::string> items;
    for (int i = 0; i < 200; ++i)
        items.push_back("item-" + std::to_string(n * 31 + i));
    return items;
}

// Runs in the forked child until it is killed. Failures leave through _exit, which skips the exit
// handlers and buffered output inherited from the test process.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd)
{
    Engine::Log::SetStderrEnabled(false);
    auto preferences = Engine::SqlitePreferences::Open(file);
    if (!preferences)
        _exit(CHILD_OPEN_FAILED);
    auto store = Testing::OpenStore(*preferences);
    // Continues from the saved balance, so the numbers keep rising from round to round.
    int64_t n = store->GetLong(G::SIMPLE_BANK_MONEY, "", 0);
    for (;;)
    {
        ++n;
        store->SetLong(G::SIMPLE_BANK_MONEY, "", n);
        store->SetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "",
                      static_cast<int32_t>(n % LEVEL_MODULUS));
        store->SetList(G::UNLOCKED_ITEMS, "INV", ItemsFor(n));
        if (!store->Save())
            _exit(CHILD_SAVE_FAILED);
        // Sent only after Save has succeeded, so each number in the pipe stands for a committed
        // save. Eight bytes are written to a pipe in one piece, so a kill cannot leave half a
        // number.
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
            _exit(CHILD_SAVE_FAILED);
    }
}

// Also true when the other end has been closed, so a child that exits early passes here and is
// recognised by its status.
bool WaitReadable(int fd, int timeoutMs)
{
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, timeoutMs) == 1;
}

// Reads up to end of file, which comes only once every write end is closed; otherwise it would
// block. Without any report it returns the value passed in.
int64_t DrainReports(int fd, int64_t last)
{
    int64_t n = 0;
    while (read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n))
        last = n;
    return last;
}

TEST(SaveStoreCrashTest, KilledWhileSavingLosesNoCommittedSave)
{
    Engine::Testing::ScratchDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::filesystem::path file = dir.Path() / "preferences.db";
    // A fixed seed repeats the same delays in each run, though where a kill lands still depends on
    // timing.
    std::mt19937 rng(61);
    std::uniform_int_distribution<int> delayMs(1, 40);
    int64_t committed = 0;

    for (int round = 0; round < 15; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            SaveForever(file, fds[1]);
        }
        // The parent's copy of the write end has to go, or DrainReports would never see the end of
        // the pipe.
        close(fds[1]);
        // Waiting for the first report puts the kill among the saves and not in the opening of the
        // database.
        const bool started = WaitReadable(fds[0], 5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped, nothing else writes to the file and its end of the pipe is
        // closed.
        waitpid(child, &status, 0);
        const int64_t reported = DrainReports(fds[0], committed);
        close(fds[0]);
        // Checked only after the child is reaped and the pipe closed, so a failed round leaves
        // neither behind.
        ASSERT_TRUE(started) << "the child never finished a save";
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        Engine::LogCapture log;
        auto preferences = Engine::SqlitePreferences::Open(file);
        ASSERT_NE(preferences, nullptr);
        auto store = Testing::OpenStore(*preferences);
        EXPECT_EQ(log.Count(Engine::LogSeverity::ERROR), 0u) << "every bucket decodes";
        const int64_t n = store->GetLong(G::SIMPLE_BANK_MONEY, "", -1);
        // One more save may have finished after the last report, before the kill landed.
        EXPECT_GE(n, reported);
        EXPECT_LE(n, reported + 1);
        EXPECT_EQ(store->GetInt(BucketGameCore::PROGRESS_MANAGER_LEVEL_INDEX, "", -1), n % LEVEL_MODULUS)
            << "both buckets come from the same save";
        EXPECT_EQ(store->GetList<std::string>(G::UNLOCKED_ITEMS, "INV"), ItemsFor(n));
        // Strictly greater, because the child started from the committed number and reported at
        // least one save beyond it.
        ASSERT_GT(n, committed) << "every round finishes at least one save";
        committed = n;
    }
}

} // namespace
} // namespace MWCore::SaveData
