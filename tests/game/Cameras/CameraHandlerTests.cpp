/*
 * Runs the follow camera, its handler, the camera brain and the game manager together, frame by
 * frame, and checks what the main camera finally shows. Soldiers and tanks are announced to the
 * manager, the handler turns that into a follow target, and the brain's transform gives the
 * position that is compared. Zoom keys come from a scripted source keyed by frame number, so a
 * press counts only once its frame runs. The last test covers the hand-over of a target group to
 * the manager.
 */
#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "game/Cameras/CameraHandler.h"
#include "game/Cameras/RegisterCMTargetGroup.h"
#include "game/Config/ConfigParams.h"
#include "game/Flow/GameManager.h"
#include "game/Squad/Player.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/FiniteCheck.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/Time.h"

#include <cmath>
#include <memory>

namespace
{
// Camera positions come out of a few rotations and a lens blend.
constexpr float CAMERA_TOLERANCE = 1e-3f;

// A main camera with a brain, the follow camera as the main scene has it (an offset above and
// behind its target) and a game manager; lens changes take 0.2 s.
class CameraHandlerTest : public Squad::Testing::TestWorld
{
protected:
    static constexpr Engine::Vector3 OFFSET{0, 10, -6};

    // The manager exists before the handler is added, and the handler is already the manager's
    // FollowCamera when a test body starts, with no frame run in between.
    void SetUp() override
    {
        TestWorld::SetUp();
        m_config = std::make_unique<ConfigParams>();
        m_config->m_fovChangeDuration = 0.2f;
        ConfigParams::SetInstance(m_config.get());
        Engine::InputSystem::Get().AddSource(&m_keys);

        m_brain = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::CameraBrain>();
        // A cut of zero length keeps blends between cameras out of the measured positions, so one
        // frame is enough to see a new target.
        m_brain->SetDefaultBlend({Engine::CameraBlendStyle::CUT, 0.0f});
        m_manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        Engine::GameObject* follow = Engine::GameObject::Create("Follow Camera");
        m_virtualCamera = follow->AddComponent<Engine::VirtualCamera>();
        m_virtualCamera->SetFollowOffset(OFFSET);
        // The starting angle lies between the presets used below, so key 1 (30) has to narrow the
        // view and key 3 (70) has to widen it.
        m_virtualCamera->Lens().fieldOfView = 55.0f;
        m_handler = follow->AddComponent<CameraHandler>();
        // Clearing here also means that a later count of errors covers only the test body.
        m_log.Clear(); // no screen templates are needed here
    }
    // The world goes first, while the config is still installed and alive. The static pointer is
    // cleared afterwards, before the fixture's unique_ptr frees the object it points to.
    void TearDown() override
    {
        TestWorld::TearDown();
        ConfigParams::SetInstance(nullptr);
    }

    Engine::Transform* Unit(const char* name, const Engine::Vector3& position)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        return object->GetTransform();
    }
    // Reads the main camera that the brain drives, not the virtual camera, so the whole path from
    // target to screen is checked.
    Engine::Vector3 Shown() const { return m_brain->GetTransform()->Position(); }
    // Presses the key in the next frame and runs that frame.
    void PressInNextFrame(Engine::KeyCode key)
    {
        // At frame count 10 the key goes down in frame 11 and up in frame 12. Only frame 11 runs
        // here, so the release takes effect with the caller's next frame.
        m_keys.KeyDown(Engine::Time::FrameCount() + 1, key);
        m_keys.KeyUp(Engine::Time::FrameCount() + 2, key);
        Frame();
    }

    std::unique_ptr<ConfigParams> m_config;
    Engine::ScriptedInputSource m_keys;
    Engine::CameraBrain* m_brain = nullptr;
    GameManager* m_manager = nullptr;
    Engine::VirtualCamera* m_virtualCamera = nullptr;
    CameraHandler* m_handler = nullptr;
};

TEST_F(CameraHandlerTest, TheShownCameraGoesFromTheFirstSoldierToTheTankAndBack)
{
    Player* soldier = Engine::GameObject::Create("Soldier")->AddComponent<Player>();
    soldier->GetTransform()->SetPosition({1, 0, -8});
    Engine::Transform* tank = Unit("Tank", {4, 1, -3});
    EXPECT_EQ(m_manager->FollowCamera.Get(), m_handler);

    m_manager->RegisterActivePlayerToList(soldier);
    Frame();
    // Soldier (1, 0, -8) plus the offset gives (1, 10, -14).
    Squad::Testing::ExpectNear(Shown(), Engine::Vector3(1, 0, -8) + OFFSET, CAMERA_TOLERANCE);
    // Looking back along the offset at the target: (0, -10, 6) normalised, about (0, -0.857,
    // 0.514).
    Squad::Testing::ExpectNear(m_brain->GetTransform()->Forward(), -glm::normalize(OFFSET), CAMERA_TOLERANCE);

    m_manager->ActivateTankCam(tank);
    Frame();
    Squad::Testing::ExpectNear(Shown(), Engine::Vector3(4, 1, -3) + OFFSET, CAMERA_TOLERANCE);

    // The tank blown up while followed: the camera holds where it was, never NaN.
    Engine::DestroyImmediate(tank->GetGameObject());
    Frames(3);
    // The follow target must read as null after its object is destroyed, not as a stale pointer.
    EXPECT_EQ(m_virtualCamera->Follow(), nullptr);
    Squad::Testing::ExpectNear(Shown(), Engine::Vector3(4, 1, -3) + OFFSET, CAMERA_TOLERANCE);
    EXPECT_TRUE(Engine::IsFinite(m_brain->GetTransform()->Forward()));

    // Out of the tank the camera goes back to the first soldier once the squad changes.
    m_manager->DeactivateTankCam();
    // Leaving the tank does not move the camera by itself: it still stands at (4, 11, -9),
    // although the tank is gone.
    Frame();
    Squad::Testing::ExpectNear(Shown(), Engine::Vector3(4, 1, -3) + OFFSET, CAMERA_TOLERANCE);
    // Registering a second player triggers the new choice of target, yet the camera returns to the
    // first one, at (1, 0, -8).
    m_manager->RegisterActivePlayerToList(Engine::GameObject::Create("Second")->AddComponent<Player>());
    Frame();
    Squad::Testing::ExpectNear(Shown(), Engine::Vector3(1, 0, -8) + OFFSET, CAMERA_TOLERANCE);
}

TEST_F(CameraHandlerTest, EachZoomKeyAnimatesTheLensToItsPreset)
{
    struct Case
    {
        Engine::KeyCode key;
        bool orthographic;
        float target;
    };
    const Case cases[] = {
        {Engine::KeyCode::ALPHA1, false, 30.0f}, {Engine::KeyCode::ALPHA2, false, 45.0f},
        {Engine::KeyCode::ALPHA3, false, 70.0f}, {Engine::KeyCode::ALPHA1, true, 6.0f},
        {Engine::KeyCode::ALPHA2, true, 9.0f},   {Engine::KeyCode::ALPHA3, true, 12.0f},
    };
    // All six presets differ, so a key wired to the wrong preset or the wrong projection cannot
    // pass.
    m_config->m_oneKeyPERSPECTIVE = 30.0f;
    m_config->m_twoKeyPERSPECTIVE = 45.0f;
    m_config->m_threeKeyPERSPECTIVE = 70.0f;
    m_config->m_oneKeyOrtho = 6.0f;
    m_config->m_twoKeyOrtho = 9.0f;
    m_config->m_threeKeyOrtho = 12.0f;
    for (const Case& c : cases)
    {
        Engine::CameraLens& lens = m_virtualCamera->Lens();
        // Each row starts from a fresh lens. Otherwise the value reached by the row before would
        // become the starting point of this one.
        lens = Engine::CameraLens{};
        lens.fieldOfView = 55.0f;
        lens.orthographicSize = 4.0f;
        lens.orthographic = c.orthographic;
        // A reference into the live lens, so it shows each later change, while start and other are
        // copies taken before the key press.
        float& changed = c.orthographic ? lens.orthographicSize : lens.fieldOfView;
        const float start = changed;
        const float other = c.orthographic ? lens.fieldOfView : lens.orthographicSize;

        PressInNextFrame(c.key);
        Frames(4); // 0.08 s of 0.2 s
        EXPECT_GT(std::abs(changed - start), 0.0f) << "animated, not snapped";
        EXPECT_GT(std::abs(changed - c.target), 0.0f);
        // With the press frame this makes 15 frames of 0.02 s, well past the 0.2 s change, which
        // must land on the preset itself and not just near it.
        Frames(10);
        EXPECT_FLOAT_EQ(changed, c.target);
        EXPECT_FLOAT_EQ(c.orthographic ? lens.fieldOfView : lens.orthographicSize, other)
            << "the other lens value is untouched";
    }
}

TEST_F(CameraHandlerTest, APressDuringAChangeEndsOnTheLastKeysPreset)
{
    m_config->m_oneKeyPERSPECTIVE = 30.0f;
    m_config->m_threeKeyPERSPECTIVE = 70.0f;
    PressInNextFrame(Engine::KeyCode::ALPHA1);
    Frames(3);
    // Three frames are too few to finish, so the second key arrives while the change from 55
    // towards 30 is still running.
    const float midway = m_virtualCamera->Lens().fieldOfView;
    EXPECT_LT(midway, 55.0f);
    PressInNextFrame(Engine::KeyCode::ALPHA3);
    Frames(15);
    EXPECT_FLOAT_EQ(m_virtualCamera->Lens().fieldOfView, 70.0f);
    // A preset key held down changes the lens once; other keys not at all.
    m_keys.KeyDown(Engine::Time::FrameCount() + 1, Engine::KeyCode::ALPHA1);
    Frames(15);
    EXPECT_FLOAT_EQ(m_virtualCamera->Lens().fieldOfView, 30.0f);
    // ALPHA1 is still held at this point. The value set by hand survives only if neither the held
    // key nor the keypad's own 1 starts a change.
    m_virtualCamera->Lens().fieldOfView = 50.0f;
    PressInNextFrame(Engine::KeyCode::KEYPAD1);
    Frames(15);
    EXPECT_FLOAT_EQ(m_virtualCamera->Lens().fieldOfView, 50.0f);
}

TEST_F(CameraHandlerTest, WithoutAVirtualCameraTheHandlerDoesNothing)
{
    // The virtual camera goes while a lens change runs.
    PressInNextFrame(Engine::KeyCode::ALPHA2);
    // Only the component is destroyed. The handler stays on its object with a lens change under
    // way, and the 15 frames run past the time that change would have ended.
    Engine::DestroyImmediate(m_virtualCamera);
    Frames(15);
    EXPECT_EQ(m_handler->Cam(), nullptr);

    Engine::GameObject* bare = Engine::GameObject::Create("Bare Camera");
    CameraHandler* handler = bare->AddComponent<CameraHandler>();
    // The handler added last takes over as the follow camera.
    EXPECT_EQ(m_manager->FollowCamera.Get(), handler);
    handler->SetCam(Unit("Target", {0, 0, 0}));
    // With no lens to animate, the calls return an inactive handle that a caller can still query.
    EXPECT_FALSE(handler->CameraFovChangePERSPECTIVE(20.0f).IsActive());
    EXPECT_FALSE(handler->CameraFovChangeORTHO(2.0f).IsActive());
    PressInNextFrame(Engine::KeyCode::ALPHA1);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

class RegisterCMTargetGroupTest : public Squad::Testing::TestWorld
{
protected:
    // Adds the announcer to an inactive object, so the group is set before the component wakes.
    // Activating the object then lets it announce a group that is already in place.
    static RegisterCMTargetGroup* Announce(Engine::CameraTargetGroup* group)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Target Group");
        object->SetActive(false);
        auto* announcer = object->AddComponent<RegisterCMTargetGroup>();
        announcer->SetCameraTargetGroup(group);
        object->SetActive(true);
        return announcer;
    }
};

TEST_F(RegisterCMTargetGroupTest, TheGroupReachesTheManagerWhicheverWakesFirst)
{
    // This fixture creates no manager, so the first group is announced before the test has asked
    // for one. The second arrives when the manager exists, and replaces the first.
    auto* early = Engine::GameObject::Create("Early")->AddComponent<Engine::CameraTargetGroup>();
    Announce(early);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CameraTargetGroup(), early);

    auto* late = Engine::GameObject::Create("Late")->AddComponent<Engine::CameraTargetGroup>();
    Announce(late);
    EXPECT_EQ(manager->CameraTargetGroup(), late);
}
} // namespace
