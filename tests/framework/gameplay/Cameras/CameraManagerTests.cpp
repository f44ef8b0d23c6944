#include "support/TestWorld.h"

#include "framework/gameplay/Cameras/CameraManager.h"
#include "framework/gameplay/Cameras/GameCamera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"

#include <string>
#include <vector>

using MWGameplay::CameraManager;
using MWGameplay::GameCamera;

namespace
{
class CameraManagerTest : public Squad::Testing::TestWorld
{
protected:
    // A named camera; its fields are set before it wakes, as a scene would.
    GameCamera* MakeCamera(const std::string& id, bool start = false, bool withVirtualCamera = true)
    {
        Engine::GameObject* object = Engine::GameObject::Create("cam " + id);
        object->SetActive(false);
        if (withVirtualCamera)
            object->AddComponent<Engine::VirtualCamera>();
        GameCamera* camera = object->AddComponent<GameCamera>();
        camera->SetCameraId(id);
        camera->SetStartCamera(start);
        object->SetActive(true);
        return camera;
    }

    CameraManager* MakeManager(Engine::CameraBlendStyle style, float blendTime)
    {
        Engine::GameObject* main = Engine::GameObject::Create("Main Camera");
        main->AddComponent<Engine::Camera>();
        m_brain = main->AddComponent<Engine::CameraBrain>();
        m_brain->SetDefaultBlend({style, blendTime});
        CameraManager* manager = Engine::GameObject::Create("Cameras")->AddComponent<CameraManager>();
        manager->SetBrain(m_brain);
        return manager;
    }

    static int32_t PriorityOf(const GameCamera* camera) { return camera->VirtualCamera()->Priority(); }

    Engine::CameraBrain* m_brain = nullptr;
};

TEST_F(CameraManagerTest, TheFirstCameraOfAnIdKeepsItUntilItIsDestroyed)
{
    CameraManager* manager = MakeManager(Engine::CameraBlendStyle::CUT, 0.0f);
    EXPECT_EQ(manager->BrainCamera(), m_brain->GetGameObject()->GetComponent<Engine::Camera>());
    GameCamera* first = MakeCamera("Boss", true);
    GameCamera* second = MakeCamera("Boss");
    EXPECT_EQ(PriorityOf(first), GameCamera::MAX_PRIORITY);
    EXPECT_EQ(PriorityOf(second), GameCamera::MIN_PRIORITY);
    EXPECT_EQ(manager->TryGetCamera("Boss"), first);
    EXPECT_FALSE(manager->ContainsCamera("Nobody"));
    EXPECT_EQ(manager->TryGetCamera("Nobody"), nullptr);

    // The ignored duplicate going away leaves the registered camera reachable.
    Engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(manager->TryGetCamera("Boss"), first);

    Engine::DestroyImmediate(first->GetGameObject());
    EXPECT_FALSE(manager->ContainsCamera("Boss"));
    GameCamera* next = MakeCamera("Boss");
    EXPECT_EQ(manager->TryGetCamera("Boss"), next) << "the id is free again";

    manager->UnregisterCamera("Boss");
    EXPECT_FALSE(manager->ContainsCamera("Boss"));
}

TEST_F(CameraManagerTest, ActivatingAnUnknownIdChangesNothingAndNeverCallsBack)
{
    CameraManager* manager = MakeManager(Engine::CameraBlendStyle::CUT, 0.0f);
    GameCamera* live = MakeCamera(GameCamera::MAINCAMERA, true);
    GameCamera* other = MakeCamera("Other");
    int calls = 0;
    manager->ActivateCamera("Missing", [&] { ++calls; });
    Frames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PriorityOf(live), GameCamera::MAX_PRIORITY);
    EXPECT_EQ(PriorityOf(other), GameCamera::MIN_PRIORITY);
}

TEST_F(CameraManagerTest, TheCallbackComesWhenTheBlendIsOverAndNoEarlierThanTheSecondFrame)
{
    struct Case
    {
        Engine::CameraBlendStyle style;
        float blendTime;
        int64_t firstFrame; // frames after the call (the call's frame is 0)
    };
    // A cut finishes at once, yet the callback waits two frames. A 0.1 s blend at 0.02 s per
    // frame starts in the late step of frame 1 and is over in that of frame 6; the callback
    // comes at the next routine step.
    const Case cases[] = {{Engine::CameraBlendStyle::CUT, 0.0f, 2},
                          {Engine::CameraBlendStyle::LINEAR, 0.1f, 7}};
    for (const Case& c : cases)
    {
        World().Reset();
        World().SetClock(&m_clock);
        CameraManager* manager = MakeManager(c.style, c.blendTime);
        GameCamera* from = MakeCamera("From", true);
        GameCamera* to = MakeCamera("To");
        Frame(); // the brain shows the start camera

        int64_t called = -1;
        const int64_t callFrame = Engine::Time::FrameCount();
        manager->ActivateCamera("To", [&] { called = Engine::Time::FrameCount() - callFrame; });
        EXPECT_EQ(PriorityOf(from), GameCamera::MIN_PRIORITY);
        EXPECT_EQ(PriorityOf(to), GameCamera::MAX_PRIORITY);
        Frames(10);
        EXPECT_EQ(called, c.firstFrame) << "blend time " << c.blendTime;
        EXPECT_EQ(m_brain->ActiveVirtualCamera(), to->VirtualCamera());
    }
}

TEST_F(CameraManagerTest, MissingPiecesAreHarmless)
{
    // No brain anywhere: the blend counts as finished.
    CameraManager* manager = Engine::GameObject::Create("Cameras")->AddComponent<CameraManager>();
    EXPECT_EQ(manager->BrainCamera(), nullptr);
    GameCamera* bare = MakeCamera("Bare", true, false); // no virtual camera on its object
    EXPECT_EQ(bare->VirtualCamera(), nullptr);
    bool called = false;
    manager->ActivateCamera("Bare", [&] { called = true; });
    manager->ActivateCamera("Bare"); // and without a callback
    Frames(2);
    EXPECT_TRUE(called);

    // A camera destroyed while no manager exists does not make one.
    Engine::DestroyImmediate(manager->GetGameObject());
    Engine::DestroyImmediate(bare->GetGameObject());
    EXPECT_FALSE(CameraManager::Exist());
}

TEST_F(CameraManagerTest, AManagerMadeOnDemandTakesTheMainCamerasBrain)
{
    Engine::GameObject* main = Engine::GameObject::Create("Main Camera");
    main->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
    Engine::Camera* camera = main->AddComponent<Engine::Camera>();
    Engine::CameraBrain* brain = main->AddComponent<Engine::CameraBrain>();
    MakeCamera(GameCamera::MAINCAMERA, true); // asks for the manager, which is made then
    ASSERT_TRUE(CameraManager::Exist());
    EXPECT_EQ(CameraManager::Instance()->Brain(), brain);
    EXPECT_EQ(CameraManager::Instance()->BrainCamera(), camera);
}
} // namespace
