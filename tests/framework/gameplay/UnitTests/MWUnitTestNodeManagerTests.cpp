/*
 * Drives a small set of fixture tests through the registry, the node manager and the session, then
 * checks their order, outcomes and results file. Entries go into the registry, the manager sorts
 * them by mode, group and priority, and the session runs the edit mode ones across frames and
 * saves what they reported. The fixture methods write to a global trace and the results root is
 * static too, so the test class resets both around its tests.
 */
#include "framework/gameplay/UnitTests/MWUnitTestNodeManager.h"

#include "framework/core/Utils/CoroutineHelper.h"
#include "framework/gameplay/UnitTests/MWUnitTestCallback.h"
#include "framework/gameplay/UnitTests/MWUnitTestSession.h"
#include "support/FileBytes.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace MWCore::UnitTest;

// What the fixture tests did, in order.
std::vector<std::string> g_unitTestTrace;

// A component's marked tests: ones that pass, fail or throw at once, one that reports two
// frames later and one that never reports.
struct UnitTestFixture
{
    static void PassA1(MWUnitTestCallback& cb)
    {
        g_unitTestTrace.push_back("A1");
        cb.Success();
    }
    static void FailA2(MWUnitTestCallback& cb)
    {
        g_unitTestTrace.push_back("A2");
        cb.Failed();
        cb.Success(); // a failure sticks
    }
    // Leaves by an exception without touching the callback, so the failure has to be recorded by
    // whoever called it.
    static void ThrowB1(MWUnitTestCallback&)
    {
        g_unitTestTrace.push_back("B1");
        throw std::runtime_error("broken fixture");
    }
    static void LateB2(MWUnitTestCallback& cb)
    {
        g_unitTestTrace.push_back("B2");
        // Returns before anything is reported. The routine keeps just the address of the callback,
        // so the callback has to stay alive until the report two frames later.
        MWCore::Utils::CoroutineHelper::Instance()->Run(ReportAfterTwoFrames(&cb));
    }
    static void SilentC1(MWUnitTestCallback&) { g_unitTestTrace.push_back("C1"); }
    static void PlayOnly(MWUnitTestCallback&) { g_unitTestTrace.push_back("P"); }

    static Engine::Routine ReportAfterTwoFrames(MWUnitTestCallback* cb)
    {
        co_await Engine::NextFrame();
        co_await Engine::NextFrame();
        g_unitTestTrace.push_back("B2 reported");
        cb->Success();
    }
};

void AddFixtureTest(MWUnitTestRegistry& registry, const char* method, MWUnitTestMethod fn, UnitTestType type,
                    const char* group, const char* name, int32_t priority)
{
    // ASSERT_TRUE leaves this helper alone, not the calling test, which goes on with the entry
    // missing and is still marked as failed.
    ASSERT_TRUE(
        registry.Add("Tests.UnitTestFixture", method, fn, MWUnitTestAttribute(type, group, name, priority)));
}

// Registered out of order: groups "B" before "A", higher priorities first.
MWUnitTestRegistry FixtureRegistry(bool withSilent)
{
    MWUnitTestRegistry registry;
    AddFixtureTest(registry, "LateB2", &UnitTestFixture::LateB2, UnitTestType::EDIT_MODE, "B", "late", 2);
    AddFixtureTest(registry, "ThrowB1", &UnitTestFixture::ThrowB1, UnitTestType::EDIT_MODE, "B", "throws", 1);
    AddFixtureTest(registry, "FailA2", &UnitTestFixture::FailA2, UnitTestType::EDIT_MODE, "A", "fails", 2);
    AddFixtureTest(registry, "PassA1", &UnitTestFixture::PassA1, UnitTestType::EDIT_MODE, "A", "passes", 1);
    AddFixtureTest(registry, "PlayOnly", &UnitTestFixture::PlayOnly, UnitTestType::PLAY_MODE, "A", "play", 0);
    // Group "C" sorts after the others, so the silent test runs last and its timeout does not hold
    // up the rest.
    if (withSilent)
        AddFixtureTest(registry, "SilentC1", &UnitTestFixture::SilentC1, UnitTestType::EDIT_MODE, "C",
                       "silent", 0);
    return registry;
}

// Flattens the groups to "group:test" strings in the order they are stored. Nothing is sorted
// here, so comparing the result checks the manager's own ordering.
std::vector<std::string> FixtureGroupNames(const MWUnitTestNodeManager::NodeInfoGroups& groups)
{
    std::vector<std::string> names;
    for (const auto& [name, list] : groups)
        for (const MWUnitTestNodeInfo& node : list)
            names.push_back(name + ":" + node.TestName());
    return names;
}

class MWUnitTestNodeManagerTests : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The trace is global, so entries from an earlier test would otherwise appear in this one.
        g_unitTestTrace.clear();
        MWUnitTestNodeManager::SetResultsRoot(m_dir.Path());
    }
    void TearDown() override
    {
        // The root is static and would otherwise still point at this test's scratch folder in
        // later tests.
        MWUnitTestNodeManager::SetResultsRoot({});
        TestWorld::TearDown();
    }

    // Runs frames until the session has finished (at most `limit`).
    void RunToEnd(MWUnitTestSession& session, int limit = 50)
    {
        session.Start();
        // The limit keeps a stuck session from hanging the test run. Reaching it is not reported
        // here, so a caller that depends on the end has to check IsFinished.
        for (int i = 0; i < limit && !session.IsFinished(); ++i)
            Frame();
    }

    Engine::Testing::ScratchDir m_dir;
};

// Lower numbers run first, the reverse of how the entries were registered. "play" has priority 0
// and would lead group A if the modes were mixed, so its absence from the edit list shows that
// they are kept apart.
TEST_F(MWUnitTestNodeManagerTests, GroupsRunInNameOrderAndTestsByPriorityWithPlayModeApart)
{
    const MWUnitTestRegistry registry = FixtureRegistry(false);
    MWUnitTestNodeManager manager(registry);
    ASSERT_TRUE(manager.NodeInfoGroupEDIT());
    EXPECT_EQ(FixtureGroupNames(*manager.NodeInfoGroupEDIT()),
              (std::vector<std::string>{"A:passes", "A:fails", "B:throws", "B:late"}));
    ASSERT_TRUE(manager.NodeInfoGroupPLAY());
    EXPECT_EQ(FixtureGroupNames(*manager.NodeInfoGroupPLAY()), (std::vector<std::string>{"A:play"}));
    const MWUnitTestNodeInfo& first = manager.NodeInfoGroupEDIT()->front().second.front();
    EXPECT_EQ(first.ClassName(), "Tests.UnitTestFixture");
    EXPECT_EQ(first.MethodName(), "PassA1");
    EXPECT_EQ(first.Priotity(), 1);
    // Nothing has been run yet, so the node carries the registered data and no callbacks.
    EXPECT_FALSE(first.OutputCallback());
    EXPECT_FALSE(first.OnFinishedCallback());
}

// With no edit mode entry the map is absent, not merely empty. The session still finishes, and
// Save counts having nothing to write as success.
TEST_F(MWUnitTestNodeManagerTests, OnlyPlayModeTestsLeaveTheEditMapAbsentAndTheRunEmpty)
{
    MWUnitTestRegistry registry;
    AddFixtureTest(registry, "PlayOnly", &UnitTestFixture::PlayOnly, UnitTestType::PLAY_MODE, "A", "play", 0);
    MWUnitTestSession session(registry);
    EXPECT_FALSE(session.Manager().NodeInfoGroupEDIT());
    RunToEnd(session);
    EXPECT_TRUE(session.IsFinished());
    EXPECT_TRUE(g_unitTestTrace.empty());
    EXPECT_TRUE(session.Save());
    EXPECT_FALSE(std::filesystem::exists(MWUnitTestNodeManager::ResultsFile(UnitTestType::EDIT_MODE)));
}

TEST_F(MWUnitTestNodeManagerTests, ThrowingAndFailingTestsAreFailuresAndTheRunGoesOn)
{
    const MWUnitTestRegistry registry = FixtureRegistry(false);
    MWUnitTestSession session(registry);
    RunToEnd(session);
    ASSERT_TRUE(session.IsFinished());
    // "B2 reported" arrives two frames after "B2", so the session has to wait for it. "P" is
    // missing because play mode tests take no part in this run.
    EXPECT_EQ(g_unitTestTrace, (std::vector<std::string>{"A1", "A2", "B1", "B2", "B2 reported"}));
    const std::vector<MWUnitTestSession::Outcome> outcomes = session.Outcomes();
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_TRUE(outcomes[0].passed);
    // FailA2 calls Success after Failed, so this also proves that the later success does not
    // overwrite the failure.
    EXPECT_FALSE(outcomes[1].passed);
    // FailA2 calls Failed without arguments, so the location has to be picked up from the call
    // itself.
    EXPECT_NE(outcomes[1].failedAt.find("FailA2"), std::string::npos);
    EXPECT_FALSE(outcomes[2].passed);
    EXPECT_TRUE(outcomes[3].passed);
    EXPECT_EQ(session.FailedCount(), 2);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "broken fixture"));
}

TEST_F(MWUnitTestNodeManagerTests, ATestThatNeverReportsFailsAfterTheTimeout)
{
    const MWUnitTestRegistry registry = FixtureRegistry(true);
    MWUnitTestSession session(registry);
    // Set before the session starts. Five frames leave room for the late test, which needs two,
    // and the limit of 30 below leaves room for the silent one to run out.
    session.Manager().SetTestTimeoutFrames(5);
    RunToEnd(session, 30);
    ASSERT_TRUE(session.IsFinished());
    const std::vector<MWUnitTestSession::Outcome> outcomes = session.Outcomes();
    ASSERT_EQ(outcomes.size(), 5u);
    EXPECT_EQ(outcomes.back().testName, "silent");
    EXPECT_FALSE(outcomes.back().passed);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "did not finish within 5 frames"));
}

TEST_F(MWUnitTestNodeManagerTests, ResultsAreWrittenUnderTheDataFolderInRunOrder)
{
    const MWUnitTestRegistry registry = FixtureRegistry(false);
    MWUnitTestSession session(registry);
    RunToEnd(session);
    ASSERT_TRUE(session.Save());
    const std::filesystem::path file = m_dir / "MWTools" / "tmp" / "MallowUnitTestResults_EDIT.json";
    EXPECT_EQ(MWUnitTestNodeManager::ResultsFile(UnitTestType::EDIT_MODE), file);
    ASSERT_TRUE(std::filesystem::exists(file));
    // No temporary file may remain beside the results once Save has returned.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    // The ordered variant keeps the keys as they stand in the file. Plain nlohmann::json would
    // sort them by name and put "Priority" ahead of "TestName", making the key check below
    // meaningless.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(Squad::Testing::ReadBytes(file));
    ASSERT_EQ(json.size(), 1u);
    const nlohmann::ordered_json& list = json.at("UnitTestInfo");
    ASSERT_EQ(list.size(), 4u);
    std::vector<std::string> keys;
    for (auto it = list[0].begin(); it != list[0].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"GroupName", "TestName", "Priority", "Result"}));
    EXPECT_EQ(list[0]["TestName"], "passes");
    EXPECT_EQ(list[0]["Priority"], 1);
    EXPECT_EQ(list[0]["Result"], true);
    // Index 2 is the throwing test, after the two of group A, so a failure is written with its
    // entry and not left out.
    EXPECT_EQ(list[2]["GroupName"], "B");
    EXPECT_EQ(list[2]["Result"], false);

    // A later run removes the earlier results before it starts.
    MWUnitTestSession again(registry);
    // Only Start is called and no frame is run, so the old file has to be gone by the time Start
    // returns.
    again.Start();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Having nothing to save is a success and does not even create the folder. Having results but no
// root to put them under is a failure and is logged.
TEST_F(MWUnitTestNodeManagerTests, NothingIsWrittenForAnEmptyMapOrWithoutADataFolder)
{
    EXPECT_TRUE(MWUnitTestNodeManager::SaveToJson(std::nullopt, UnitTestType::EDIT_MODE));
    EXPECT_TRUE(
        MWUnitTestNodeManager::SaveToJson(MWUnitTestNodeManager::NodeInfoGroups{}, UnitTestType::EDIT_MODE));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "MWTools"));

    const MWUnitTestRegistry registry = FixtureRegistry(false);
    MWUnitTestNodeManager manager(registry);
    MWUnitTestNodeManager::SetResultsRoot({});
    // The manager's map is filled although no test has run; that gets the call past the case of an
    // empty map and on to the missing root.
    EXPECT_FALSE(MWUnitTestNodeManager::SaveToJson(manager.NodeInfoGroupEDIT(), UnitTestType::EDIT_MODE));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "no data folder"));
}

TEST_F(MWUnitTestNodeManagerTests, CallbacksWithoutADelegateAndBadRegistrationsDoNothing)
{
    MWUnitTestCallback callback;
    callback.Success("caller", "file.cpp", 3); // nothing attached: no crash, no effect
    callback.Failed();

    MWUnitTestRegistry registry;
    // A null function is refused and logged, which is the first of the two errors counted at the
    // end.
    EXPECT_FALSE(
        registry.Add("C", "Null", nullptr, MWUnitTestAttribute(UnitTestType::EDIT_MODE, "G", "n", 0)));
    EXPECT_TRUE(registry.Add("C", "M", &UnitTestFixture::PassA1,
                             MWUnitTestAttribute(UnitTestType::EDIT_MODE, "G", "n", 0)));
    // Repeating an identical registration succeeds without adding a second entry.
    EXPECT_TRUE(registry.Add("C", "M", &UnitTestFixture::PassA1,
                             MWUnitTestAttribute(UnitTestType::EDIT_MODE, "G", "n", 0)));
    // The same class and method names with a different function are a conflict: the call is
    // refused and logged as the second error, and the first entry stays.
    EXPECT_FALSE(registry.Add("C", "M", &UnitTestFixture::FailA2,
                              MWUnitTestAttribute(UnitTestType::EDIT_MODE, "G", "n", 0)));
    EXPECT_EQ(registry.Entries().size(), 1u);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 2u);
}

} // namespace
