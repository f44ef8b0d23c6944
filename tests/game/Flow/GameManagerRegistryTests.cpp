/*
 * Checks how GameManager keeps its lists of players and enemies and how those lists steer the
 * follow camera. A CameraHandler ends up in the manager's FollowCamera whichever of the two is
 * created first. Changes to the active player list then aim the virtual camera, except while the
 * tank camera is active, when the tank stays the target. Units that are destroyed without being
 * removed must no longer appear in either list.
 */
#include "support/TestWorld.h"

#include "game/Cameras/CameraHandler.h"
#include "game/Enemies/Enemy.h"
#include "game/Flow/GameManager.h"
#include "game/Squad/Player.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/World.h"

namespace
{
class GameManagerRegistryTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // The manager exists before a test body runs, so a camera made by FollowCamera() meets a
        // manager that is already there.
        m_manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        m_log.Clear(); // no screen templates or level managers are needed here
    }

    static Player* Soldier(const char* name)
    {
        return Engine::GameObject::Create(name)->AddComponent<Player>();
    }
    CameraHandler* FollowCamera()
    {
        Engine::GameObject* object = Engine::GameObject::Create("Follow Camera");
        m_virtualCamera = object->AddComponent<Engine::VirtualCamera>();
        return object->AddComponent<CameraHandler>();
    }
    // Reads m_virtualCamera, which stays null until FollowCamera() has run, so call that first.
    Engine::Transform* Followed() const { return m_virtualCamera->Follow(); }

    GameManager* m_manager = nullptr;
    Engine::VirtualCamera* m_virtualCamera = nullptr;
};

TEST_F(GameManagerRegistryTest, TheTankKeepsTheCameraUntilTheSquadChangesAfterIt)
{
    CameraHandler* camera = FollowCamera();
    EXPECT_EQ(m_manager->FollowCamera.Get(), camera) << "the handler registers itself";
    Player* first = Soldier("First");
    Player* second = Soldier("Second");
    Engine::Transform* tank = Engine::GameObject::Create("Tank")->GetTransform();

    m_manager->RegisterActivePlayerToList(first);
    EXPECT_EQ(Followed(), first->GetTransform());
    EXPECT_EQ(m_virtualCamera->LookAt(), first->GetTransform());

    m_manager->ActivateTankCam(tank);
    // The second soldier joins the list while the tank is active; the list grows, but the target
    // must not move.
    m_manager->RegisterActivePlayerToList(second);
    EXPECT_EQ(Followed(), tank);
    EXPECT_TRUE(m_manager->IsTankActive());

    m_manager->DeactivateTankCam();
    EXPECT_EQ(Followed(), tank) << "the camera stays until the squad changes";
    // This removal is the squad change that aims the camera again. Only the second soldier is
    // left, the one registered while the tank held the camera.
    m_manager->RemoveActivePlayerFromList(first);
    EXPECT_EQ(Followed(), second->GetTransform());

    m_manager->RemoveActivePlayerFromList(second);
    EXPECT_EQ(Followed(), second->GetTransform()) << "an empty squad leaves the camera where it is";
}

TEST_F(GameManagerRegistryTest, UnitsGoneWithoutLeavingAreDropped)
{
    Player* soldier = Soldier("Soldier");
    Enemy* enemy = Engine::GameObject::Create("Enemy")->AddComponent<Enemy>();
    Enemy* other = Engine::GameObject::Create("Other")->AddComponent<Enemy>();
    m_manager->RegisterActivePlayerToList(soldier); // no follow camera yet: nothing to aim
    // Each enemy registered itself when it was enabled; a second registration adds a second entry.
    m_manager->RegisterEnemyToList(enemy);
    // The entries are now enemy, other, enemy. Removal takes the first match, which leaves other
    // at index 0 and enemy at index 1.
    m_manager->RemoveEnemyFromList(enemy);
    ASSERT_EQ(m_manager->Enemies().size(), 2u) << "one removal takes one entry";
    EXPECT_EQ(m_manager->Enemies()[0].Get(), other);

    // No removal call is made for these two units. Of the entries other and enemy, only enemy may
    // remain.
    Engine::DestroyImmediate(soldier->GetGameObject());
    Engine::DestroyImmediate(other->GetGameObject());
    EXPECT_TRUE(m_manager->ActivePlayers().empty());
    ASSERT_EQ(m_manager->Enemies().size(), 1u);
    EXPECT_EQ(m_manager->Enemies()[0].Get(), enemy);

    FollowCamera();
    m_manager->ActivePlayerCamera(); // the destroyed soldier is not followed
    EXPECT_EQ(Followed(), nullptr);
}
} // namespace

namespace
{
// Adds no manager in a SetUp, unlike the fixture above, because here the camera has to come first.
class FollowCameraOrderTest : public Squad::Testing::TestWorld
{
};

TEST_F(FollowCameraOrderTest, ACameraThatWokeBeforeTheManagerIsTakenWhenTheManagerComes)
{
    Engine::GameObject* object = Engine::GameObject::Create("Follow Camera");
    object->AddComponent<Engine::VirtualCamera>();
    CameraHandler* camera = object->AddComponent<CameraHandler>();
    // The test adds no GameManager itself, so Instance() has to supply one that already holds the
    // waiting camera.
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->FollowCamera.Get(), camera);

    Engine::DestroyImmediate(object);
    Engine::GameObject* next = Engine::GameObject::Create("Next Camera");
    // This object has no VirtualCamera, so registration must not depend on one.
    CameraHandler* nextCamera = next->AddComponent<CameraHandler>();
    EXPECT_EQ(manager->FollowCamera.Get(), nextCamera) << "a camera of the next stage registers too";
}
} // namespace
