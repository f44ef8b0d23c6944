#pragma once
// The owner of a harness run (what a tool window is to the harness): it attaches a reporter to
// every edit-mode test's callback, runs the tests on the shared routine host, and once they have
// all finished writes the results file and tells how the run went.
//
// A report finishes its test; a failure sticks (a later success does not undo it), and the
// first failure's place is kept for the summary. The results file of an earlier run is removed
// when the run starts, so that a run that writes nothing leaves nothing stale behind.

#include "framework/gameplay/UnitTests/MWUnitTestNodeManager.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace MWCore::UnitTest
{

class MWUnitTestSession
{
public:
    struct Outcome
    {
        std::string groupName;
        std::string testName;
        bool passed = false;
        std::string failedAt; // "function (file:line)" of the first failure report, if any
    };

    explicit MWUnitTestSession(const MWUnitTestRegistry& registry = MWUnitTestRegistry::Global());
    ~MWUnitTestSession();
    MWUnitTestSession(const MWUnitTestSession&) = delete;
    MWUnitTestSession& operator=(const MWUnitTestSession&) = delete;

    MWUnitTestNodeManager& Manager() { return m_manager; }

    // Starts the edit-mode run on the shared routine host (the first test runs at once).
    void Start();
    bool IsFinished() const { return m_finished; }
    // Writes the edit-mode results (see MWUnitTestNodeManager::SaveToJson).
    bool Save() const;

    // Every edit-mode test in run order with its result so far.
    std::vector<Outcome> Outcomes() const;
    int32_t TestCount() const;
    int32_t FailedCount() const;

private:
    class Reporter;

    Engine::Routine RunAndFinish();

    MWUnitTestNodeManager m_manager;
    std::vector<std::unique_ptr<Reporter>> m_reporters;
    Engine::RoutineHandle m_routine;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace MWCore::UnitTest
