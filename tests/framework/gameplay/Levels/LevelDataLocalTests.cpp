// An authored level list is checked when its order is set: a level without a stage, a stage
// naming no scene or a scene missing from the build is an error naming the list's file and the
// field, logged at start-up; a list of the wrong shape fails its load with file and field.

#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include "framework/gameplay/GameplayComponents.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using MWGameplay::LevelOrderManager;

void WriteLevelListFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class LevelDataLocalTest : public Squad::Testing::TestWorld
{
protected:
    void TearDown() override
    {
        TestWorld::TearDown();
        Engine::AssetDatabase::SetDefaultRoot();
    }

    // A main scene whose level order reads Resources/Levels/List.asset.json, holding `levels`.
    void LoadWithList(const std::string& levels)
    {
        WriteLevelListFile(m_root / "Scenes/build.json", R"({ "scenes": ["Levels", "Stage-A", "Stage-B"] })");
        WriteLevelListFile(m_root / "Scenes/Levels.scene.json",
                           R"({ "objects": [ { "name": "Levels", "components": [
            { "type": "LevelOrderManager", "fields": { "m_order": "LEVELS_WITH_STAGES" } },
            { "type": "LevelDataLocal", "fields": { "m_loopedLevelBuffer": 1, "m_multiList": "Levels/List" } }
        ] } ] })");
        WriteLevelListFile(m_root / "Resources/Levels/List.asset.json",
                           R"({ "type": "MultiSceneListData", "fields": { "levels": )" + levels + "} }");
        MWGameplay::RegisterGameplayComponents();
        Engine::AssetDatabase::SetRoot(m_root.Path());
        Engine::SceneManager::Install();
        Engine::SceneManager::LoadScene("Levels");
        Frame();
    }

    Engine::Testing::ScratchDir m_root;
};

TEST_F(LevelDataLocalTest, ABrokenLevelListIsAnErrorNamingItsFileAndField)
{
    struct Case
    {
        const char* name;
        const char* levels;
        std::vector<std::string> errors; // each must be logged; none for a sound list
        bool sceneLoads = true;
    };
    const std::string file = "Resources/Levels/List.asset.json: field ";
    const Case cases[] = {
        {"a sound list", R"([ { "scenes": [ { "m_name": "Stage-A" }, { "m_name": "Stage-B" } ] } ])", {}},
        {"a level with no stage",
         R"([ { "scenes": [ { "m_name": "Stage-A" } ] }, { "scenes": [] } ])",
         {file + "'levels[1].scenes': level 1 has no stage"}},
        {"a scene not in the build",
         R"([ { "scenes": [ { "m_name": "Stage-A" }, { "m_name": "Stage-C" } ] } ])",
         {file + "'levels[0].scenes[1]': scene 'Stage-C' is not in the build list"}},
        {"a stage naming no scene",
         R"([ { "scenes": [ { "m_name": "" } ] } ])",
         {file + "'levels[0].scenes[0]': the stage names no scene"}},
        {"the wrong shape",
         R"([ { "scenes": "Stage-A" } ])",
         {"Resources/Levels/List.asset.json: asset 'Levels/List', type 'MultiSceneListData', field "
          "'levels[0].scenes': expected an array"},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World().Reset();
        World().SetClock(&m_clock);
        m_log.Clear();
        LoadWithList(c.levels);
        std::string logged;
        for (const auto& entry : m_log.Entries())
            logged += entry.text + "\n";
        EXPECT_EQ(LevelOrderManager::Exist(), c.sceneLoads) << "a scene never half-loads\n" << logged;
        if (c.errors.empty())
        {
            EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u) << logged;
        }
        for (const std::string& error : c.errors)
            EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, error)) << error << "\nlogged:\n"
                                                                           << logged;
    }
}

} // namespace
