// The game settings asset: its tournament block, tournaments and all, reads from authored text
// and is reached through the base the settings loading asks for; the painting palette reads its
// asset sets the same way.

#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Behaviours/GameSettings.h"
#include "framework/gameplay/Behaviours/PrefabPaletteConfig.h"
#include "framework/gameplay/GameplayComponents.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/engine/EngineComponents.h"

#include <fstream>

namespace
{

// Writes authored text into a scratch folder that acts as the asset root during a test, then loads
// it through the engine's asset lookup and compares the fields. The components are registered and
// the root is switched in SetUp, before anything is loaded. TearDown puts the default root back,
// so later tests do not look for assets in the scratch folder.
class GameSettingsTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterEngineComponents();
        MWGameplay::RegisterGameplayComponents();
        // Opening an output stream does not create missing folders, so Write depends on this one
        // being there.
        std::filesystem::create_directories(m_root.Path() / "Resources");
        Engine::AssetDatabase::SetRoot(m_root.Path());
    }
    void TearDown() override
    {
        TestWorld::TearDown();
        Engine::AssetDatabase::SetDefaultRoot();
    }
    void Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so a
        // load right after Write finds the whole text.
        std::ofstream(m_root.Path() / "Resources" / (name + ".asset.json")) << text;
    }
    Engine::Testing::ScratchDir m_root;
};

TEST_F(GameSettingsTest, TheTournamentBlockAndThePaletteSetsReadFromAuthoredText)
{
    Write("GameSettings",
          R"({ "type": "GameSettingsScriptable", "fields": { "gameSettings": { "tournamentSettings": {
        "tournamentIsActive": true, "tournamentResetIndex": 1,
        "tournaments": [ { "tournamentClientID": "spring", "playersEliminatedPerRound": 4, "playerStartAmount": 16,
                           "numberOfRounds": 3 },
                         { "tournamentClientID": "summer" } ] } } } })");
    // The file names the concrete type, while the load asks for its base.
    const auto* base = Engine::Resources::Load<GameSettingsScriptableBase>("GameSettings");
    ASSERT_NE(base, nullptr);
    const GameSettings::TournamentSettings& block = base->Settings().tournamentSettings;
    EXPECT_TRUE(block.tournamentIsActive);
    EXPECT_EQ(block.tournamentResetIndex, 1);
    ASSERT_EQ(block.tournaments.size(), 2u);
    EXPECT_EQ(block.tournaments[0].tournamentClientID, "spring");
    EXPECT_EQ(block.tournaments[0].playersEliminatedPerRound, 4);
    EXPECT_EQ(block.tournaments[0].playerStartAmount, 16);
    EXPECT_EQ(block.tournaments[0].numberOfRounds, 3);
    // "summer" gives only its id, so its round count stays at 0.
    EXPECT_EQ(block.tournaments[1].numberOfRounds, 0);

    // Written before the first Instance() call below, which takes no path and has to find this
    // asset by itself.
    Write("PrefabPaletteConfig", R"({ "type": "PrefabPaletteConfig", "fields": { "cellSizeFactor": 0.25,
        "assetSets": [ { "name": "Rocks", "assetsPath": "Props/Rocks", "assets": [] } ] } })");
    const PrefabPaletteConfig& palette = PrefabPaletteConfig::Instance();
    EXPECT_FLOAT_EQ(palette.cellSizeFactor, 0.25f);
    EXPECT_TRUE(palette.displayNames) << "left out: the default";
    ASSERT_EQ(palette.assetSets.size(), 1u);
    EXPECT_EQ(palette.assetSets[0].assetsPath, "Props/Rocks");
    // Covers both loads: a logged error fails the test even if the compared fields are right.
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

} // namespace
