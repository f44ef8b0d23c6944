/*
 * Checks the component that looks up a debug scene in the level lists, writes the level and stage
 * it finds into the progress, and then removes itself. The fixture starts the progress at level 4,
 * a level the two-level list does not have, so a reading of 4 shows that nothing was written. Both
 * tests create an overrider, announce a loaded scene, run a frame, and read the progress back
 * through the shared services.
 */
#include "framework/gameplay/Levels/LevelListFixtures.h"
#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Levels/LevelDataLocal.h"
#include "framework/gameplay/Levels/LevelManager.h"
#include "framework/gameplay/Levels/LevelOrderManager.h"
#include "framework/gameplay/Levels/LevelStageOverrider.h"
#include "platform/assets/SceneManager.h"

#include <memory>

using MWGameplay::LevelOrderManager;
using MWGameplay::LevelStageOverrider;

namespace
{
class LevelStageOverriderTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Needs m_prefs from the base fixture, so it follows the base set-up.
        m_services = std::make_unique<Squad::Testing::CoreServices>(m_prefs);
        // Level 0: stages A and B; level 1: stage C.
        m_list = Squad::Testing::MultiList({{"Stage-A", "Stage-B"}, {"Stage-C"}});
        m_services->Progress().OverrideLevel(4);
        m_services->Progress().OverrideStage(0);
    }

    void AddOrderManager()
    {
        Engine::GameObject* object = Engine::GameObject::Create("Levels");
        LevelDataLocal* data = object->AddComponent<LevelDataLocal>();
        // The data gets a plain pointer; m_list keeps the ownership.
        data->SetLists(nullptr, m_list.get(), 0);
        object->AddComponent<LevelOrderManager>()->SetLevelData(
            data, LevelOrderManager::OrderType::LEVELS_WITH_STAGES);
    }
    // Hands back a Ref instead of a plain pointer, because the tests ask for it again after the
    // component may have destroyed itself.
    Engine::Ref<LevelStageOverrider> AddOverrider(const std::string& scene)
    {
        LevelStageOverrider* overrider =
            Engine::GameObject::Create("Overrider")->AddComponent<LevelStageOverrider>();
        overrider->SetDebugScene(scene);
        return overrider;
    }
    void SceneComesUp()
    {
        // The event is sent by hand with a default Scene, so no scene is really loaded.
        Engine::SceneManager::SceneLoaded.Send(Engine::Scene());
        Frame();
    }
    int32_t Level() { return m_services->Progress().GetCurrentLevel(); }
    int32_t Stage() { return m_services->Progress().GetCurrentStage(); }

    std::unique_ptr<Squad::Testing::CoreServices> m_services;
    std::unique_ptr<MultiSceneListData> m_list;
};

TEST_F(LevelStageOverriderTest, SetsTheProgressToTheFirstStageHoldingTheSceneThenGoes)
{
    struct Case
    {
        const char* scene;
        bool levelManager;
        int32_t level, stage;
    };
    const Case cases[] = {
        {"Stage-B", false, 0, 1},
        {"Stage-C", false, 1, 0},
        {"Nowhere", false, 4, 0}, // no stage holds it: unchanged
        {"Stage-B", true, 4, 0},  // the game's level manager cannot translate: unchanged
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.scene << (c.levelManager ? " with a level manager" : ""));
        // Earlier rows leave their own result behind: after the Stage-C row the level is 1, which
        // would break the unchanged rows.
        m_services->Progress().OverrideLevel(4);
        m_services->Progress().OverrideStage(0);
        AddOrderManager();
        // Called only for its side effect of creating the manager.
        if (c.levelManager)
            LevelManager::Instance();
        Engine::Ref<LevelStageOverrider> overrider = AddOverrider(c.scene);
        SceneComesUp();
        EXPECT_EQ(Level(), c.level);
        EXPECT_EQ(Stage(), c.stage);
        // The overrider goes away even in the rows where it changed nothing.
        EXPECT_EQ(overrider.Get(), nullptr);
        Engine::DestroyImmediate(LevelOrderManager::Instance()->GetGameObject());
        // Asks Exist first, since Instance would create a manager in the rows that have none.
        if (LevelManager::Exist())
            Engine::DestroyImmediate(LevelManager::Instance()->GetGameObject());
    }
}

TEST_F(LevelStageOverriderTest, WaitsForAnOrderManagerAndActsOnce)
{
    Engine::Ref<LevelStageOverrider> overrider = AddOverrider("Stage-C");
    SceneComesUp();
    ASSERT_NE(overrider.Get(), nullptr) << "still waiting";
    EXPECT_EQ(Level(), 4);

    AddOrderManager();
    SceneComesUp();
    EXPECT_EQ(overrider.Get(), nullptr);
    EXPECT_EQ(Level(), 1);
    // Stage-C is on level 1, so a second override would turn this 0 back into 1.
    m_services->Progress().OverrideLevel(0);
    SceneComesUp();
    EXPECT_EQ(Level(), 0) << "no second override";
}
} // namespace
