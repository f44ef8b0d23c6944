/*
 * Checks a tally that counts logged errors from its creation to its destruction and keeps the text
 * of the first one. Messages, warnings and errors logged earlier stay out of the count. Each test
 * holds a log capture that outlives its tallies.
 */
#include "app/LoggedErrors.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <thread>

using Squad::LoggedErrors;

TEST(LoggedErrorsTest, CountsErrorsOnlyAndKeepsTheFirst)
{
    Engine::LogCapture quiet;
    Engine::Log::Error("before: not counted");
    LoggedErrors errors;
    EXPECT_EQ(errors.Count(), 0u);
    EXPECT_EQ(errors.Summary(), "");

    Engine::Log::Message("loading");
    Engine::Log::Warning("slow");
    Engine::Log::Error("Scenes/Stage-1.scene.json: bad colour");
    EXPECT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Summary(), "1 error was logged; the first: Scenes/Stage-1.scene.json: bad colour");

    // The tally has to count errors from other threads as well. Joining first makes sure this one
    // is logged before the third and before the count is read.
    std::thread worker([] { Engine::Log::Error("from a loader thread"); });
    worker.join();
    Engine::Log::Error("third");
    EXPECT_EQ(errors.Count(), 3u);
    EXPECT_EQ(errors.First(), "Scenes/Stage-1.scene.json: bad colour");
    EXPECT_EQ(errors.Summary(), "3 errors were logged; the first: Scenes/Stage-1.scene.json: bad colour");
}

TEST(LoggedErrorsTest, StopsCountingWhenItGoes)
{
    Engine::LogCapture quiet;
    {
        LoggedErrors first;
        Engine::Log::Error("one");
    }
    LoggedErrors second;
    Engine::Log::Error("two"); // the first tally's sink is gone: logging must not reach it
    EXPECT_EQ(second.Count(), 1u);
    EXPECT_EQ(second.First(), "two");
}
