/*
 * Registers the game's tests, starts a session and drives it by running frames until it finishes
 * or the frame limit is reached, then prints the outcomes and a summary and saves the results.
 */
#include "app/SelfTestRun.h"

#include "framework/gameplay/UnitTests/MWUnitTestNodeManager.h"
#include "framework/gameplay/UnitTests/MWUnitTestSession.h"
#include "game/UnitTests/GameUnitTests.h"

#include <string>

namespace Squad
{

bool SelfTestRun::Run(const std::function<void()>& runFrame, std::FILE* out)
{
    using MWCore::UnitTest::MWUnitTestSession;
    RegisterGameUnitTests();
    MWUnitTestSession session;
    session.Start();
    for (int64_t frame = 0; frame < MAX_FRAMES && !session.IsFinished(); ++frame)
        runFrame();
    for (const MWUnitTestSession::Outcome& outcome : session.Outcomes())
    {
        const std::string where = outcome.failedAt.empty() ? "" : " at " + outcome.failedAt;
        std::fprintf(out, "%s %s / %s%s\n", outcome.passed ? "PASS" : "FAIL", outcome.groupName.c_str(),
                     outcome.testName.c_str(), outcome.passed ? "" : where.c_str());
    }
    // Saved even when the run was cut short, so the outcomes gathered so far are kept.
    const bool saved = session.Save();
    const int32_t failed = session.FailedCount();
    std::fprintf(
        out, "squad: self-test: %d tests, %d passed, %d failed%s; results %s\n", session.TestCount(),
        session.TestCount() - failed, failed, session.IsFinished() ? "" : " (the run did not finish)",
        saved
            ? MWCore::UnitTest::MWUnitTestNodeManager::ResultsFile(MWCore::UnitTest::UnitTestType::EDIT_MODE)
                  .string()
                  .c_str()
            : "not written");
    // Reaching MAX_FRAMES fails the run even with no failed test, since some tests may not have
    // had their turn.
    return saved && failed == 0 && session.IsFinished();
}

} // namespace Squad
