#pragma once
// The test harness: constructing it discovers every registered test, splits them into edit-mode
// and play-mode tests, groups them by group name (groups in name order) and orders each group by
// priority. RunAllMethodsEdit runs the edit-mode tests one after another as a routine: a test is
// called with its callback and the run waits, a frame at a time, until the harness's owner marks
// it finished (see MWUnitTestSession). SaveToJson writes one mode's results.
//
// Sound behaviour beyond the plain harness: a test that throws is recorded as failed and the
// run goes on; a test that is not marked finished within TestTimeoutFrames() is recorded as
// failed; group names compare the same on every machine (case-insensitive, then byte order) and
// equal keys keep registration order; the results file goes under a folder the program names
// (its data folder), never the working folder, through a temporary file and a rename.

#include "framework/gameplay/UnitTests/MWUnitTestNodeInfo.h"
#include "framework/gameplay/UnitTests/MWUnitTestRegistry.h"
#include "framework/gameplay/UnitTests/MallowUnitTestInfo.h"
#include "platform/routines/Routine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MWCore::UnitTest
{

class MWUnitTestNodeManager
{
public:
    // Group name to its tests, in the order the groups were first seen.
    using NodeInfoGroups = std::vector<std::pair<std::string, std::vector<MWUnitTestNodeInfo>>>;

    static constexpr const char* RESULTS_FOLDER = "MWTools";
    static constexpr const char* RESULTS_SUBFOLDER = "tmp";
    static constexpr const char* RESULTS_FILE_PREFIX = "MallowUnitTestResults_";
    static constexpr int32_t DEFAULT_TEST_TIMEOUT_FRAMES = 3600;

    // Discovers the program's tests (MWUnitTestRegistry::Global()).
    MWUnitTestNodeManager();
    explicit MWUnitTestNodeManager(const MWUnitTestRegistry& registry);

    // The pipeline run by the constructor, public as steps.
    std::vector<MWUnitTestNodeInfo> GetAllAtributes() const;
    static void SortNodeInfoList(std::vector<MWUnitTestNodeInfo>& nodes);
    static std::optional<NodeInfoGroups>
    AddNodeInfoToDictionary(const std::vector<MWUnitTestNodeInfo>& nodes);
    void SortNodeInfoDictionaries();

    // Absent when there are no tests of the kind.
    const std::optional<NodeInfoGroups>& NodeInfoGroupEDIT() const { return m_nodeInfoGroupEDIT; }
    const std::optional<NodeInfoGroups>& NodeInfoGroupPLAY() const { return m_nodeInfoGroupPLAY; }
    std::optional<NodeInfoGroups>& NodeInfoGroupEDIT() { return m_nodeInfoGroupEDIT; }
    std::optional<NodeInfoGroups>& NodeInfoGroupPLAY() { return m_nodeInfoGroupPLAY; }

    // Runs the edit-mode tests; the manager must outlive the routine.
    Engine::Routine RunAllMethodsEdit();
    // Does nothing (kept for the tools that call it).
    void InvokeAllTestMethods() {}

    int32_t TestTimeoutFrames() const { return m_testTimeoutFrames; }
    void SetTestTimeoutFrames(int32_t frames) { m_testTimeoutFrames = frames < 1 ? 1 : frames; }

    // The folder under which results are written (MWTools/tmp is made inside it). Process-wide;
    // empty until the program sets it.
    static const std::filesystem::path& ResultsRoot() { return s_resultsRoot; }
    static void SetResultsRoot(std::filesystem::path root) { s_resultsRoot = std::move(root); }
    // "EDIT" or "PLAY".
    static const char* ModeLabel(UnitTestType modeType);
    // Where SaveToJson writes a mode's results (empty without a results root).
    static std::filesystem::path ResultsFile(UnitTestType modeType);

    // Writes the results of one map. With no map, an empty map or no records nothing is written
    // and the result is true; false (with an error logged) when the file cannot be written.
    static bool SaveToJson(const std::optional<NodeInfoGroups>& dictionaryNodeInfo, UnitTestType modeType);
    // The text SaveToJson writes for these records.
    static std::string ResultsText(const NodeList& records);

private:
    void Arrange(std::vector<MWUnitTestNodeInfo> nodes);
    void RunOne(MWUnitTestNodeInfo& node);

    const MWUnitTestRegistry& m_registry;
    std::optional<NodeInfoGroups> m_nodeInfoGroupEDIT;
    std::optional<NodeInfoGroups> m_nodeInfoGroupPLAY;
    int32_t m_testTimeoutFrames = DEFAULT_TEST_TIMEOUT_FRAMES;

    static inline std::filesystem::path s_resultsRoot;
};

} // namespace MWCore::UnitTest
