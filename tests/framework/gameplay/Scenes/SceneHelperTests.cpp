/*
 * Checks the helper that loads, unloads and reloads scenes by name, and the way a chunk reports
 * its end and removes itself. A scene name is tested against the build list first, so an unknown
 * one is refused without leaving a pending request. Accepted requests take effect in the next
 * frame, which is why a frame follows each of them before the scene count is read.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/Scenes/Chunk.h"
#include "framework/gameplay/Scenes/SceneHelper.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <string>
#include <vector>

using MWGameplay::SceneHelper;

namespace
{
class SceneHelperTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::AssetDatabase::SetRoot(std::string(SQUAD_TEST_DATA_DIR) + "/levels");
        Engine::SceneManager::Install();
    }
    // The world goes down first, then the static asset root is put back for the tests that follow.
    void TearDown() override
    {
        TestWorld::TearDown();
        Engine::AssetDatabase::SetDefaultRoot();
    }
};

TEST_F(SceneHelperTest, LoadsAndUnloadsOnlyScenesOfTheBuild)
{
    const std::vector<std::string> names = SceneHelper::GetAllSceneNamesInBuildIndex();
    // Stops here if the list is too short, because the next lines index into it.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "Main");
    EXPECT_EQ(names[1], "Stage-A");
    EXPECT_TRUE(SceneHelper::IsSceneValid("Stage-B"));
    EXPECT_FALSE(SceneHelper::IsSceneValid("Nowhere"));

    EXPECT_FALSE(SceneHelper::LoadSceneByName("Nowhere", SceneHelper::LoadSceneMode::ADDITIVE));
    EXPECT_EQ(Engine::SceneManager::PendingCount(), 0u) << "nothing asked for";
    // Being part of the build is not enough to unload a scene; it has to be loaded at that moment.
    EXPECT_FALSE(SceneHelper::UnloadScene("Stage-A")) << "not loaded yet";

    ASSERT_TRUE(SceneHelper::LoadSceneByName("Stage-A", SceneHelper::LoadSceneMode::ADDITIVE));
    ASSERT_TRUE(SceneHelper::LoadSceneByName("Stage-B", SceneHelper::LoadSceneMode::ADDITIVE));
    Frame();
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 2);

    EXPECT_TRUE(SceneHelper::UnloadScene("Stage-A"));
    Frame();
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Stage-A").IsValid());

    // Stage-B is still loaded here, so a count of 1 afterwards means it was replaced and not
    // joined.
    ASSERT_TRUE(SceneHelper::LoadSceneByName("Stage-C", SceneHelper::LoadSceneMode::SINGLE));
    Frame();
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 1) << "single mode replaces the others";
    // Reloading must neither add a second copy nor change which scene is active.
    SceneHelper::ReloadScene();
    Frame();
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 1);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Stage-C");
}

TEST_F(SceneHelperTest, AChunkTurnsItsEndWithItselfAndCleansItselfUp)
{
    Engine::GameObject* object = Engine::GameObject::Create("Chunk");
    auto* chunk = object->AddComponent<MWGameplayDeprecated::Chunk>();
    chunk->SetEndPoint(Engine::Vector3(0.0f, 0.0f, 10.0f));
    // A yaw of 90 degrees turns +Z into +X, so the local end (0, 0, 10) comes out at x = 10 and
    // the forward direction at x = 1.
    object->GetTransform()->SetRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_NEAR(chunk->EndPoint().x, 10.0f, 1e-4f);
    EXPECT_NEAR(chunk->EndPointForward().x, 1.0f, 1e-4f);

    // Taken while the object still exists, so its destruction can be seen afterwards without
    // touching the raw pointer.
    Engine::Ref<Engine::GameObject> ref(object);
    chunk->HandleCleanChunks();
    Frame();
    EXPECT_EQ(ref.Get(), nullptr);
}
} // namespace
