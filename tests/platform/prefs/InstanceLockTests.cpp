/*
 * Exercises the folder lock from both sides of a process boundary: who gets it, what a refused
 * caller is told, and when it is free again. Forked children either try once and report through
 * their exit status, or hold the lock until they are killed. Further tests reach one database
 * through links from two folders, where holding one must shut out the other, and ask whether a
 * folder is held without taking its lock. In this process a lock ends with the object Acquire
 * returned, so scopes and resets decide when the next attempt can succeed.
 */
#include "platform/core/Log.h"
#include "platform/prefs/InstanceLock.h"
#include "tests/platform/prefs/HoldingProcess.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine
{
namespace
{

using Testing::HoldingProcess;
using Testing::ScratchDir;

// Tries the lock in a forked child: true when the child got it.
bool ChildCanLock(const std::filesystem::path& dir)
{
    // Forks so that the attempt comes from a different process. The child keeps whatever it got
    // until _exit, and waitpid returns after that, so a successful try leaves the folder free for
    // the caller's next attempt.
    pid_t child = fork();
    if (child == 0)
    {
        Log::SetStderrEnabled(false);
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
    // Declared outside the lambda so that the lock outlives it. The assignment happens in the
    // forked child's copy, so here held stays null and the child alone owns the lock.
    std::unique_ptr<InstanceLock> held;
    HoldingProcess holder([&] { return (held = InstanceLock::Acquire(dir.Path())) != nullptr; });
    ASSERT_TRUE(holder.Ready());
    {
        LogCapture log;
        std::string error;
        EXPECT_EQ(InstanceLock::Acquire(dir.Path(), &error), nullptr);
        EXPECT_NE(error.find("(process " + std::to_string(holder.Pid()) + ")"), std::string::npos) << error;
    }
    holder.Kill();
    EXPECT_NE(InstanceLock::Acquire(dir.Path()), nullptr) << "a crashed holder leaves no stale lock";
}

TEST(InstanceLockTest, FoldersAreIndependentAndAMissingFolderIsAnError)
{
    ScratchDir first;
    ScratchDir second;
    auto a = InstanceLock::Acquire(first.Path());
    auto b = InstanceLock::Acquire(second.Path());
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);

    LogCapture log;
    std::string error;
    EXPECT_EQ(InstanceLock::Acquire(first / "missing", &error), nullptr);
    EXPECT_NE(error.find((first / "missing" / "squad.lock").string()), std::string::npos) << error;
}

TEST(InstanceLockTest, DataFoldersSharingOneDatabaseThroughLinksCannotBothBeLocked)
{
    struct Case
    {
        const char* name;
        // Makes first/preferences.db and second/preferences.db one file.
        std::function<void(const ScratchDir& first, const ScratchDir& second, const ScratchDir& shared)> link;
    };
    const Case cases[] = {
        {"both link to a file elsewhere",
         [](const ScratchDir& first, const ScratchDir& second, const ScratchDir& shared)
         {
             // Opening the temporary stream creates the file and the end of the statement closes
             // it, so the links made next have an existing target.
             std::ofstream(shared / "saves.db") << "";
             std::filesystem::create_symlink(shared / "saves.db", first / "preferences.db");
             std::filesystem::create_symlink(shared / "saves.db", second / "preferences.db");
         }},
        {"one links to the other's",
         [](const ScratchDir& first, const ScratchDir& second, const ScratchDir&)
         {
             std::ofstream(first / "preferences.db") << "";
             std::filesystem::create_symlink(first / "preferences.db", second / "preferences.db");
         }},
        {"a relative link through a chain",
         [](const ScratchDir& first, const ScratchDir& second, const ScratchDir& shared)
         {
             std::ofstream(shared / "saves.db") << "";
             std::filesystem::create_symlink(shared / "saves.db", shared / "current.db");
             std::filesystem::create_symlink(shared / "current.db", first / "preferences.db");
             // A relative target is read from the folder that holds the link, hence second as the
             // base. relative() resolves links first: with second at /t/b and shared at /t/c the
             // stored target is ../c/saves.db.
             std::filesystem::create_symlink(std::filesystem::relative(shared / "current.db", second.Path()),
                                             second / "preferences.db");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScratchDir first;
        ScratchDir second;
        ScratchDir shared;
        c.link(first, second, shared);
        for (bool firstTakesItFirst : {true, false})
        {
            const ScratchDir& winner = firstTakesItFirst ? first : second;
            const ScratchDir& loser = firstTakesItFirst ? second : first;
            // Lives for one pass of the loop, so the second pass starts with both folders free and
            // the roles swapped.
            auto lock = InstanceLock::Acquire(winner.Path());
            ASSERT_NE(lock, nullptr);
            // Nobody has locked the loser's own folder, so the refusal has to come from the
            // database it shares with the winner.
            EXPECT_FALSE(ChildCanLock(loser.Path()));
            LogCapture log;
            std::string error;
            EXPECT_EQ(InstanceLock::Acquire(loser.Path(), &error), nullptr);
            EXPECT_NE(error.find("another instance of squad is using"), std::string::npos) << error;
            // The refused attempt above must not have cost the winner its lock.
            EXPECT_FALSE(ChildCanLock(winner.Path()));
        }
        EXPECT_TRUE(ChildCanLock(first.Path())) << "a refused attempt leaves no lock behind";
        EXPECT_TRUE(ChildCanLock(second.Path()));
    }
}

TEST(InstanceLockTest, IsHeldSeesAnotherHolderAndChangesNothing)
{
    ScratchDir dir;
    // Asked before any Acquire in this folder, so a lock file found by the next check could only
    // come from IsHeld.
    EXPECT_FALSE(InstanceLock::IsHeld(dir.Path()));
    EXPECT_FALSE(std::filesystem::exists(dir / "squad.lock")) << "asking creates no lock file";
    {
        auto lock = InstanceLock::Acquire(dir.Path());
        ASSERT_NE(lock, nullptr);
        // The holder is this same process, and that still counts as held.
        EXPECT_TRUE(InstanceLock::IsHeld(dir.Path()));
        EXPECT_FALSE(ChildCanLock(dir.Path())) << "asking leaves the holder's lock in place";
    }
    EXPECT_FALSE(InstanceLock::IsHeld(dir.Path()));
    EXPECT_TRUE(ChildCanLock(dir.Path()));
}

} // namespace
} // namespace Engine
