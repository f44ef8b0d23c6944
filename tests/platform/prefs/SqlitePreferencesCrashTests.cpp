// A process killed at any moment while saving loses at most the save it was in: every save it
// reported as finished is there after a reopen, and the file passes its checks.

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/platform/prefs/RawDatabase.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Engine
{
namespace
{

constexpr int CHILD_OPEN_FAILED = 2;
constexpr int CHILD_SAVE_FAILED = 3;

// Runs in the forked child: counts up from what is stored, saving every step and reporting
// each finished save on the pipe. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd)
{
    auto prefs = SqlitePreferences::Open(file);
    if (!prefs)
        _exit(CHILD_OPEN_FAILED);
    int32_t n = prefs->GetInt("n");
    for (;;)
    {
        ++n;
        prefs->SetInt("n", n);
        prefs->SetString("s", std::to_string(n));
        if (!prefs->Save())
            _exit(CHILD_SAVE_FAILED);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n))
            _exit(CHILD_SAVE_FAILED);
    }
}

bool WaitReadable(int fd, int timeoutMs)
{
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, timeoutMs) == 1;
}

// Reads reports until the pipe closes; returns the last one, or `last` when none came.
int32_t DrainReports(int fd, int32_t last)
{
    int32_t n = 0;
    while (read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n))
        last = n;
    return last;
}

TEST(SqlitePreferencesCrashTest, KilledWriterLosesNoFinishedSave)
{
    Testing::ScratchDir dir;
    const std::filesystem::path file = dir / "preferences.db";
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayMs(1, 30);
    int32_t committed = 0;

    for (int round = 0; round < 20; ++round)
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
        close(fds[1]);
        // Let the first save land so the kill hits the saving loop, not the opening.
        bool started = WaitReadable(fds[0], 5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int32_t reported = DrainReports(fds[0], committed);
        close(fds[0]);
        ASSERT_TRUE(started) << "the child never finished a save";
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        LogCapture log;
        auto prefs = SqlitePreferences::Open(file);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(prefs->WasRecovered());
        int32_t n = prefs->GetInt("n", -1);
        // The child may finish one more save after its last report before the kill lands.
        EXPECT_GE(n, reported);
        EXPECT_LE(n, reported + 1);
        EXPECT_EQ(prefs->GetString("s"), std::to_string(n)) << "both keys come from the same save";
        EXPECT_EQ(log.Count(LogSeverity::ERROR), 0u);
        ASSERT_GT(n, committed) << "every round finishes at least one save";
        committed = n;
        prefs.reset();
        EXPECT_EQ(Testing::RawDatabase(file).Query("PRAGMA integrity_check"), "ok");
    }
}

} // namespace
} // namespace Engine
