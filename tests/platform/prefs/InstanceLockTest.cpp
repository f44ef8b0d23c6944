/*
 * Checks that a folder's lock has one holder at a time, within a process and between processes.
 * The tests hold a lock in the parent while a forked child tries for it, or the other way round,
 * because a second process meets what another instance would. The child's answer comes back as an
 * exit status or as one byte on a pipe.
 */
#include "platform/prefs/InstanceLock.h"
#include "platform/core/Log.h"
#include "tests/platform/prefs/ScratchDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine
{
namespace
{

using Testing::ScratchDir;

// Tries the lock in a forked child: true when the child got it.
bool ChildCanLock(const std::filesystem::path& dir)
{
    pid_t child = fork();
    if (child == 0)
    {
        Log::SetStderrEnabled(false);
        // The exit status carries the answer: 0 for a lock, 1 for a refusal. _exit ends the child
        // on the spot, so this copy of the test program never goes on to run the remaining tests.
        _exit(InstanceLock::Acquire(dir) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(InstanceLockTest, SecondHolderFailsUntilTheFirstIsReleased)
{
    ScratchDir dir;
    auto lock = InstanceLock::Acquire(dir.Path());
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->File(), dir / "squad.lock");
    EXPECT_FALSE(ChildCanLock(dir.Path()));
    {
        LogCapture log;
        std::string error;
        EXPECT_EQ(InstanceLock::Acquire(dir.Path(), &error), nullptr) << "a second lock in the same process";
        EXPECT_NE(error.find("another instance of squad is using " + dir.Path().string()), std::string::npos)
            << error;
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, "another instance of squad"));
    }
    lock.reset();
    EXPECT_TRUE(ChildCanLock(dir.Path()));
    EXPECT_NE(InstanceLock::Acquire(dir.Path()), nullptr);
}

TEST(InstanceLockTest, HolderKilledReleasesTheLockAndIsNamedWhileItHoldsIt)
{
    ScratchDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        auto held = InstanceLock::Acquire(dir.Path());
        char signal = held ? 'y' : 'n';
        (void)!write(ready[1], &signal, 1);
        pause();
        _exit(0);
    }
    char signal = 0;
    // Blocks until the child has tried for the lock, so the attempt below cannot come too early.
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(signal, 'y');
    {
        LogCapture log;
        std::string error;
        EXPECT_EQ(InstanceLock::Acquire(dir.Path(), &error), nullptr);
        EXPECT_NE(error.find("(process " + std::to_string(child) + ")"), std::string::npos) << error;
    }
    kill(child, SIGKILL);
    // SIGKILL takes effect asynchronously; waiting until the child is gone makes sure it no longer
    // holds anything when the next attempt is made.
    waitpid(child, nullptr, 0);
    EXPECT_NE(InstanceLock::Acquire(dir.Path()), nullptr) << "a crashed holder leaves no stale lock";
}

TEST(InstanceLockTest, FoldersAreIndependentAndAMissingFolderIsAnError)
{
    ScratchDir first;
    ScratchDir second;
    auto a = InstanceLock::Acquire(first.Path());
    // Taken while the first lock is still held, so success shows that a lock covers one folder
    // only.
    auto b = InstanceLock::Acquire(second.Path());
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);

    LogCapture log;
    std::string error;
    EXPECT_EQ(InstanceLock::Acquire(first / "missing", &error), nullptr);
    EXPECT_NE(error.find((first / "missing" / "squad.lock").string()), std::string::npos) << error;
}

} // namespace
} // namespace Engine
