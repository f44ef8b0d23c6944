/*
 * Runs GhostRunRecorder::KeepFastestRun on real ghost files in a scratch folder. Afterwards the
 * stage has its shortest readable recording left under number zero, while other stages and
 * unreadable files are untouched. Each test writes its files, makes the call, then compares the
 * folder listing and the times read back.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/Ghosts/GhostManager.h"
#include "game/Ghosts/GhostRunRecorder.h"
#include "tests/support/ScratchDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using MWGameplay::GhostManager;

namespace
{
class GhostRunRecorderTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Set first, so that the files written and listed here stay in this test's own folder.
        GhostManager::SetDataFolder(m_data.Path());
        m_manager = Engine::GameObject::Create("Ghosts")->AddComponent<GhostManager>();
    }

    // Writes a recording of one frame. With nameInside given, the file is called name while its
    // text carries nameInside.
    static void Write(const std::string& name, float seconds, const std::string& nameInside = {})
    {
        GhostManager::GhostData data;
        data.m_fileName = nameInside.empty() ? name : nameInside;
        data.m_recordingTime = seconds;
        data.m_frameRate = 30.0f;
        data.m_frames.emplace_back(Engine::Vector3(seconds, 0.0f, 0.0f),
                                   Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), 0);
        // Written under `name`, whatever the text says.
        GhostManager::GhostData placed = data;
        placed.m_fileName = name;
        ASSERT_TRUE(GhostManager::WriteGhostData(placed, true));
        if (nameInside.empty())
            return;
        // The file is named after m_fileName, so the mismatched text is written under nameInside
        // and then renamed over the file placed above. A file already called nameInside would be
        // moved away with it, so write that one after this call.
        ASSERT_TRUE(GhostManager::WriteGhostData(data, true));
        std::filesystem::rename(GhostManager::GhostFolder() / (nameInside + ".bytes"),
                                GhostManager::GhostFolder() / (name + ".bytes"));
    }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(GhostManager::GhostFolder()))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    Engine::Testing::ScratchDir m_data;
    GhostManager* m_manager = nullptr;
};

TEST_F(GhostRunRecorderTest, KeepsOnlyTheFastestRunAsGhostNumberZero)
{
    Write("Track_lStage-1_g0", 12.5f);
    Write("Track_lStage-1_g1", 10.0f);
    Write("Track_lStage-1_g2", 11.0f);
    Write("Track_lStage-2_g0", 30.0f);
    // Of 12.5, 10 and 11 seconds, number 1 wins. It has to take over number 0, both as a file name
    // and as the m_fileName in its text.
    GhostRunRecorder::KeepFastestRun(*m_manager, "Stage-1");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Track_lStage-1_g0.bytes", "Track_lStage-2_g0.bytes"}));
    const auto kept = m_manager->RetrieveGhostData("Track_lStage-1_g0");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->m_recordingTime, 10.0f);
    EXPECT_EQ(kept->m_fileName, "Track_lStage-1_g0");

    Write("Track_lStage-1_g1", 20.0f);
    GhostRunRecorder::KeepFastestRun(*m_manager, "Stage-1");
    EXPECT_EQ(m_manager->RetrieveGhostData("Track_lStage-1_g0")->m_recordingTime, 10.0f)
        << "a slower run goes";
    EXPECT_EQ(m_manager->FileCount("Stage-1"), 1);
}

TEST_F(GhostRunRecorderTest, RemovesFilesByTheirOwnNamesAndLeavesUnreadableOnes)
{
    Write("Track_lStage-1_g0", 12.0f);
    // A file whose text names another stage's recording: only the file itself may go.
    Write("Track_lStage-1_g1", 9.0f, "Track_lStage-2_g0");
    Write("Track_lStage-2_g0", 30.0f);
    std::ofstream(GhostManager::GhostFolder() / "Track_lStage-1_g2.bytes") << "{ not json";
    GhostRunRecorder::KeepFastestRun(*m_manager, "Stage-1");
    // The 9 second run beats the 12 second one and becomes number 0. Its text names
    // Track_lStage-2_g0, so deleting by that name would have cost the other stage its 30 second
    // run.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Track_lStage-1_g0.bytes", "Track_lStage-1_g2.bytes",
                                                 "Track_lStage-2_g0.bytes"}));
    EXPECT_EQ(m_manager->RetrieveGhostData("Track_lStage-2_g0")->m_recordingTime, 30.0f);
    EXPECT_EQ(m_manager->RetrieveGhostData("Track_lStage-1_g0")->m_recordingTime, 9.0f);
}
} // namespace
