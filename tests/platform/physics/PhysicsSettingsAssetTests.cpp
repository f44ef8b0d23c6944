// The project's physics settings file: applied when present, optional, and a broken one is an
// error that leaves the built-in settings.

#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSettingsAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

class PhysicsSettingsAssetTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        // The base world comes up first. The Resources directory has to exist before Write,
        // because an output stream does not create directories, and the database root then points
        // at this test's own files.
        TestWorld::SetUp();
        Engine::RegisterPhysicsComponents();
        std::filesystem::create_directories(m_root / "Resources");
        Engine::AssetDatabase::SetRoot(m_root.Path());
    }
    // Layer names and the asset root are static state that outlives the fixture. Both are put back
    // here, or the next test would start with this one's names and directory.
    void TearDown() override
    {
        Engine::LayerMask::ResetLayerNames();
        Engine::AssetDatabase::SetDefaultRoot();
        TestWorld::TearDown();
    }
    // Opening the stream truncates the file, so each call replaces the former text. The temporary
    // stream closes at the end of the statement, which puts the text on disk before anything reads
    // it.
    void Write(const std::string& text)
    {
        std::ofstream(m_root / "Resources/PhysicsSettings.asset.json") << text;
    }

    Engine::Testing::ScratchDir m_root;
};

TEST_F(PhysicsSettingsAssetTest, AnAuthoredFileIsAppliedAndNoFileKeepsTheBuiltInSettings)
{
    // Taken from the running world, so the test does not depend on a particular default gravity.
    const Engine::Vector3 builtIn = Engine::Physics::Gravity();
    EXPECT_TRUE(Engine::PhysicsSettingsAsset::ApplyProjectSettings()) << "no file: nothing to apply";
    EXPECT_EQ(Engine::Physics::Gravity(), builtIn);

    // The empty names hold places: "Ground" is the tenth entry and so names layer 9. The file
    // appears after a call that found none, so that first miss must not be remembered.
    Write(R"({ "type": "PhysicsSettings", "fields": { "m_gravity": [0, -20, 0],
      "m_layerNames": ["Default", "", "", "", "", "", "", "", "", "Ground"] } })");
    EXPECT_TRUE(Engine::PhysicsSettingsAsset::ApplyProjectSettings());
    EXPECT_EQ(Engine::Physics::Gravity(), Engine::Vector3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Ground"), 9);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(PhysicsSettingsAssetTest, ABrokenFileIsAnErrorAndChangesNothing)
{
    const Engine::Vector3 builtIn = Engine::Physics::Gravity();
    // In turn: a misspelt field next to a valid gravity, a file of another type, and JSON that
    // breaks off. The first one matters most, since its good gravity must not be applied on its
    // own.
    const std::string cases[] = {
        R"({ "type": "PhysicsSettings", "fields": { "m_gravity": [0, -20, 0], "m_gravty": 1 } })",
        R"({ "type": "ConfigParams", "fields": {} })",
        R"({ "type": "PhysicsSettings", "fields": )",
    };
    for (const std::string& text : cases)
    {
        SCOPED_TRACE(text);
        Engine::Resources::UnloadAll(); // the file is read again
        Write(text);
        // Without this, the error logged for the previous case would satisfy the check below.
        m_log.Clear();
        EXPECT_FALSE(Engine::PhysicsSettingsAsset::ApplyProjectSettings());
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "PhysicsSettings"));
        EXPECT_EQ(Engine::Physics::Gravity(), builtIn);
    }
}

} // namespace
