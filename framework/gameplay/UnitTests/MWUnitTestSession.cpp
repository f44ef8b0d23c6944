/*
 * Drives one edit-mode run: reporters turn test reports into node flags, and the manager's routine
 * waits on those flags before moving on. Reporters are attached at construction, Start launches
 * the routine, and the summaries read the nodes afterwards. Save and the counts give final results
 * only once IsFinished is true.
 */
#include "framework/gameplay/UnitTests/MWUnitTestSession.h"

#include "framework/core/Utils/CoroutineHelper.h"

#include <system_error>

namespace MWCore::UnitTest
{

class MWUnitTestSession::Reporter final : public MWUnitTestCallback::IDelegate
{
public:
    explicit Reporter(MWUnitTestNodeInfo& node) : m_node(node) {}

    void OnSuccess(const std::string&, const std::string&, int32_t) override
    {
        // Failure followed by success still gives false, because m_failed is never reset.
        m_node.SetOutputCallback(!m_failed);
        m_node.SetOnFinishedCallback(true);
    }
    void OnFailure(const std::string& callerName, const std::string& callerPath,
                   int32_t callerLineNumber) override
    {
        if (!m_failed)
            m_failedAt = callerName + " (" + callerPath + ":" + std::to_string(callerLineNumber) + ")";
        m_failed = true;
        m_node.SetOutputCallback(false);
        m_node.SetOnFinishedCallback(true);
    }

    const MWUnitTestNodeInfo& Node() const { return m_node; }
    const std::string& FailedAt() const { return m_failedAt; }

private:
    MWUnitTestNodeInfo& m_node;
    bool m_failed = false;
    std::string m_failedAt;
};

MWUnitTestSession::MWUnitTestSession(const MWUnitTestRegistry& registry) : m_manager(registry)
{
    if (!m_manager.NodeInfoGroupEDIT())
        return;
    for (auto& [group, list] : *m_manager.NodeInfoGroupEDIT())
        for (MWUnitTestNodeInfo& node : list)
        {
            // The reporter keeps a reference into the manager's list, so the lists must not be
            // re-sorted, grown or replaced while the session lives.
            m_reporters.push_back(std::make_unique<Reporter>(node));
            node.Callback().Initialise(m_reporters.back().get());
        }
}

MWUnitTestSession::~MWUnitTestSession()
{
    // The run refers to this session's nodes: it must not outlive them.
    if (Utils::CoroutineHelper* host = Utils::CoroutineHelper::IfExists(); host && !m_routine.IsNull())
        host->Stop(m_routine);
    // Copies of a node share its callback and may outlive the session, so the pointer to the dying
    // reporter is cleared.
    for (const std::unique_ptr<Reporter>& reporter : m_reporters)
        reporter->Node().Callback().Initialise(nullptr);
}

void MWUnitTestSession::Start()
{
    if (m_started)
        return;
    // Set before the launch because the first test runs inside Run; a nested Start then returns at
    // once.
    m_started = true;
    std::error_code ec;
    const std::filesystem::path stale = MWUnitTestNodeManager::ResultsFile(UnitTestType::EDIT_MODE);
    if (!stale.empty())
        std::filesystem::remove(stale, ec);
    if (Utils::CoroutineHelper* host = Utils::CoroutineHelper::Instance())
        m_routine = host->Run(RunAndFinish());
}

Engine::Routine MWUnitTestSession::RunAndFinish()
{
    // Resumes only when the last test has finished, failed or timed out.
    co_await m_manager.RunAllMethodsEdit();
    m_finished = true;
}

bool MWUnitTestSession::Save() const
{
    return MWUnitTestNodeManager::SaveToJson(m_manager.NodeInfoGroupEDIT(), UnitTestType::EDIT_MODE);
}

std::vector<MWUnitTestSession::Outcome> MWUnitTestSession::Outcomes() const
{
    // The reporters were made in run order.
    std::vector<Outcome> outcomes;
    outcomes.reserve(m_reporters.size());
    for (const std::unique_ptr<Reporter>& reporter : m_reporters)
    {
        const MWUnitTestNodeInfo& node = reporter->Node();
        // A test that threw or timed out without reporting a failure has passed false and an empty
        // failedAt.
        outcomes.push_back(
            Outcome{node.GroupName(), node.TestName(), node.OutputCallback(), reporter->FailedAt()});
    }
    return outcomes;
}

int32_t MWUnitTestSession::TestCount() const
{
    return static_cast<int32_t>(m_reporters.size());
}

int32_t MWUnitTestSession::FailedCount() const
{
    int32_t failed = 0;
    // Tests still waiting to run count as failed, since their result flag starts as false.
    for (const Outcome& outcome : Outcomes())
        failed += outcome.passed ? 0 : 1;
    return failed;
}

} // namespace MWCore::UnitTest
