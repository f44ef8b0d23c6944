/*
 * Turns registry entries into ordered lists of tests, runs the edit-mode ones and writes results
 * as JSON. Construction collects the nodes, splits them by mode, groups them and sorts each group.
 * Running and saving meet only in the node flags: the run waits on the finished flag, which a
 * delegate sets from outside or the run itself sets after a throw or a timeout, and saving reads
 * the result flag. Attach delegates before the run, or reports are dropped and tests time out.
 */
#include "framework/gameplay/UnitTests/MWUnitTestNodeManager.h"

#include "framework/gameplay/UnitTests/MallowUnitTestInfo.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace MWCore::UnitTest
{
namespace
{
// Case-insensitive first, so that "alpha" sorts beside "Alpha", then byte order: the same
// order on every machine, whatever its locale.
bool UnitTestGroupLess(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        // The cast is needed where char is signed: a byte above 127 would turn negative, and
        // tolower is undefined for negative values other than EOF.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    // After an equal prefix the shorter name goes first, "Ab" before "abc". Names differing only
    // in case, such as "Alpha" and "alpha", reach the byte comparison, which puts the capital
    // first; without it they would tie and their order would follow registration.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::string UnitTestDisplayName(const MWUnitTestNodeInfo& node)
{
    return node.GroupName() + "/" + node.TestName() + " (" + node.ClassName() + "." + node.MethodName() + ")";
}
} // namespace

MWUnitTestNodeManager::MWUnitTestNodeManager() : MWUnitTestNodeManager(MWUnitTestRegistry::Global()) {}

MWUnitTestNodeManager::MWUnitTestNodeManager(const MWUnitTestRegistry& registry) : m_registry(registry)
{
    // The nodes are built from the registry as it stands now, so tests added to it later do not
    // appear in the groups. The registry is held by reference and must still exist if
    // GetAllAtributes is called again.
    Arrange(GetAllAtributes());
}

std::vector<MWUnitTestNodeInfo> MWUnitTestNodeManager::GetAllAtributes() const
{
    std::vector<MWUnitTestNodeInfo> nodes;
    nodes.reserve(m_registry.Entries().size());
    for (const MWUnitTestRegistration& entry : m_registry.Entries())
    {
        if (!entry.method || entry.attributes.empty())
            continue;
        // A callback per node keeps reports apart: a delegate attached to one test hears nothing
        // from another.
        MWUnitTestNodeInfo node(entry.className, entry.methodName, entry.method,
                                std::make_shared<MWUnitTestCallback>());
        // Further markers on the entry are ignored.
        node.ApplyAttribute(entry.attributes.front());
        nodes.push_back(std::move(node));
    }
    SortNodeInfoList(nodes);
    return nodes;
}

void MWUnitTestNodeManager::SortNodeInfoList(std::vector<MWUnitTestNodeInfo>& nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const MWUnitTestNodeInfo& a, const MWUnitTestNodeInfo& b)
                     { return UnitTestGroupLess(a.GroupName(), b.GroupName()); });
}

std::optional<MWUnitTestNodeManager::NodeInfoGroups>
MWUnitTestNodeManager::AddNodeInfoToDictionary(const std::vector<MWUnitTestNodeInfo>& nodes)
{
    if (nodes.empty())
        return std::nullopt;
    NodeInfoGroups groups;
    for (const MWUnitTestNodeInfo& node : nodes)
    {
        // The match is exact, so "Alpha" and "alpha" become two groups. New groups go to the end,
        // so the map is in name order only because the list was sorted beforehand.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& entry) { return entry.first == node.GroupName(); });
        if (group == groups.end())
        {
            groups.emplace_back(node.GroupName(), std::vector<MWUnitTestNodeInfo>{});
            group = std::prev(groups.end());
        }
        // The copied node shares its callback with the original, but has its own result and
        // finished flags.
        group->second.push_back(node);
    }
    return groups;
}

void MWUnitTestNodeManager::SortNodeInfoDictionaries()
{
    // Stability matters for equal priorities: tests registered as A 5, B 1, C 1 run as B, C, A.
    for (std::optional<NodeInfoGroups>* map : {&m_nodeInfoGroupEDIT, &m_nodeInfoGroupPLAY})
    {
        if (!*map)
            continue;
        for (auto& [name, list] : **map)
            std::stable_sort(list.begin(), list.end(),
                             [](const MWUnitTestNodeInfo& a, const MWUnitTestNodeInfo& b)
                             { return a.Priotity() < b.Priotity(); });
    }
}

void MWUnitTestNodeManager::Arrange(std::vector<MWUnitTestNodeInfo> nodes)
{
    std::vector<MWUnitTestNodeInfo> edit;
    std::vector<MWUnitTestNodeInfo> play;
    // A type other than EDIT_MODE counts as play mode.
    for (MWUnitTestNodeInfo& node : nodes)
        (node.GetUnitTestType() == UnitTestType::EDIT_MODE ? edit : play).push_back(std::move(node));
    SortNodeInfoList(edit);
    SortNodeInfoList(play);
    // Grouping copies the nodes, so references to them can be taken only from the finished maps.
    m_nodeInfoGroupEDIT = AddNodeInfoToDictionary(edit);
    m_nodeInfoGroupPLAY = AddNodeInfoToDictionary(play);
    SortNodeInfoDictionaries();
}

void MWUnitTestNodeManager::RunOne(MWUnitTestNodeInfo& node)
{
    // A test that throws has failed; the run goes on with the next one.
    try
    {
        // A test may report during this call, or start a routine and return with the finished flag
        // still unset.
        node.MethodInfo()(node.Callback());
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error("Unit test " + UnitTestDisplayName(node) + " threw: " + e.what());
        // An exception bypasses the delegate, so both flags are set here; otherwise the run would
        // wait for the timeout.
        node.SetOutputCallback(false);
        node.SetOnFinishedCallback(true);
    }
    catch (...)
    {
        Engine::Log::Error("Unit test " + UnitTestDisplayName(node) + " threw a non-standard exception");
        node.SetOutputCallback(false);
        node.SetOnFinishedCallback(true);
    }
}

Engine::Routine MWUnitTestNodeManager::RunAllMethodsEdit()
{
    if (!m_nodeInfoGroupEDIT)
        co_return;
    for (auto& [group, list] : *m_nodeInfoGroupEDIT)
        for (MWUnitTestNodeInfo& node : list)
        {
            RunOne(node);
            int32_t waited = 0;
            // A test that reported during its call costs no frame. With a limit of 2, the loop
            // waits two frames and fails the test at the third check, so a report made during the
            // second frame still counts.
            while (!node.OnFinishedCallback())
            {
                if (waited >= m_testTimeoutFrames)
                {
                    Engine::Log::Error("Unit test " + UnitTestDisplayName(node) + " did not finish within " +
                                       std::to_string(m_testTimeoutFrames) + " frames");
                    node.SetOutputCallback(false);
                    // Marks the test as closed although it never reported, so nothing is left
                    // pending in the list.
                    node.SetOnFinishedCallback(true);
                    break;
                }
                ++waited;
                co_await Engine::NextFrame();
            }
        }
}

const char* MWUnitTestNodeManager::ModeLabel(UnitTestType modeType)
{
    return modeType == UnitTestType::EDIT_MODE ? "EDIT" : "PLAY";
}

std::filesystem::path MWUnitTestNodeManager::ResultsFile(UnitTestType modeType)
{
    // Without this check the path would be relative and land in the working folder.
    if (s_resultsRoot.empty())
        return {};
    return s_resultsRoot / RESULTS_FOLDER / RESULTS_SUBFOLDER /
           (std::string(RESULTS_FILE_PREFIX) + ModeLabel(modeType) + ".json");
}

std::string MWUnitTestNodeManager::ResultsText(const NodeList& records)
{
    // The ordered variant keeps fields in insertion order, so the file reads group, name,
    // priority, result; the default json type would sort them by key.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MallowUnitTestInfo& info : records.UnitTestInfo)
    {
        nlohmann::ordered_json record;
        record["GroupName"] = info.GroupName;
        record["TestName"] = info.TestName;
        record["Priority"] = info.Priority;
        record["Result"] = info.Result;
        list.push_back(std::move(record));
    }
    nlohmann::ordered_json root;
    root["UnitTestInfo"] = std::move(list);
    // Names come from code, but a stray byte must not make the writer throw.
    return root.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool MWUnitTestNodeManager::SaveToJson(const std::optional<NodeInfoGroups>& dictionaryNodeInfo,
                                       UnitTestType modeType)
{
    if (!dictionaryNodeInfo || dictionaryNodeInfo->empty())
        return true;
    NodeList records;
    // Groups and tests are written in run order. A test that has not finished is recorded with its
    // current result flag, which starts as false.
    for (const auto& [group, list] : *dictionaryNodeInfo)
        for (const MWUnitTestNodeInfo& node : list)
            records.UnitTestInfo.push_back(MallowUnitTestInfo{node.GroupName(), node.TestName(),
                                                              node.Priotity(), node.OutputCallback()});
    if (records.UnitTestInfo.empty())
        return true;
    const std::filesystem::path file = ResultsFile(modeType);
    if (file.empty())
    {
        Engine::Log::Error("Unit test results not saved: no data folder was given for them");
        return false;
    }
    // The error_code overloads return failures here instead of throwing, so they can be logged and
    // answered with false.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
    {
        Engine::Log::Error("Unit test results not saved: cannot make " + file.parent_path().string() + ": " +
                           ec.message());
        return false;
    }
    // Written aside and renamed, so that a crash never leaves a half-written results file.
    std::filesystem::path temporary = file;
    // The temporary file sits beside the target, which keeps the rename within one file system.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ResultsText(records);
        // Buffered text may only reach the disk on close, so a full disk can show up this late;
        // the stream is therefore tested afterwards. Closing also has to come before the rename.
        out.close();
        if (!out)
        {
            std::filesystem::remove(temporary, ec);
            Engine::Log::Error("Unit test results not saved: cannot write " + temporary.string());
            return false;
        }
    }
    // Replaces an existing results file in one step; on failure the old one stays and the
    // temporary is removed.
    std::filesystem::rename(temporary, file, ec);
    if (ec)
    {
        std::filesystem::remove(temporary, ec);
        Engine::Log::Error("Unit test results not saved: cannot replace " + file.string());
        return false;
    }
    return true;
}

} // namespace MWCore::UnitTest
