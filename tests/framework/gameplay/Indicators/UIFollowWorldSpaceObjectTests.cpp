// The follower: the element sits at its target's viewport point mapped onto the canvas (centre
// at the origin) plus its offset, follows each frame while m_follow is on, takes the screen
// stack's canvas when it has none, and stays put for a target behind the camera.

#include "support/TestWorld.h"

#include "framework/core/UI/ScreenManager.h"
#include "framework/gameplay/Indicators/UIFollowWorldSpaceObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace
{
using MWGameplay::UIFollowWorldSpaceObject;

// Each test gets a tagged main camera, a canvas and a bare target from SetUp, builds a follower
// through Make, then moves the target, runs a frame and compares the element's local position with
// Expected. Expected repeats the projection by hand, so its constants have to agree with the
// camera and screen set up here.
class UIFollowWorldSpaceObjectTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Expected hard-codes 540 x 960, so a size left over from elsewhere would shift every
        // result.
        Engine::Screen::ResetSize();
        Engine::GameObject* camera = Engine::GameObject::Create("Camera");
        camera->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        // Expected uses the tangent of half this angle, 30 degrees; change the two together.
        camera->AddComponent<Engine::Camera>()->SetFieldOfView(60.0f);
        m_canvasObject = Engine::GameObject::Create("Canvas");
        m_canvas = m_canvasObject->AddComponent<Engine::Canvas>();
        m_target = Engine::GameObject::Create("Target")->GetTransform();
    }

    UIFollowWorldSpaceObject* Make(bool withCanvas)
    {
        Engine::GameObject* label = Engine::GameObject::Create("Label");
        Engine::RectTransform::Require(*label);
        // The element becomes a child of the canvas, so its local position can be compared
        // directly with canvas coordinates.
        label->GetTransform()->SetParent(m_canvasObject->GetTransform());
        auto* follower = label->AddComponent<UIFollowWorldSpaceObject>();
        if (withCanvas)
            follower->SetCanvas(m_canvas);
        follower->SetTarget(m_target);
        follower->SetOffset(Engine::Vector2(10.0f, -5.0f));
        return follower;
    }

    // Where a point in front of the camera lands on the 540 x 960 canvas, plus the offset.
    static Engine::Vector2 Expected(const Engine::Vector3& world)
    {
        const float tanHalf = std::tan(glm::radians(30.0f));
        const float aspect = 540.0f / 960.0f;
        const float u = world.x / (2.0f * world.z * tanHalf * aspect);
        const float v = world.y / (2.0f * world.z * tanHalf);
        return Engine::Vector2(u * 540.0f + 10.0f, v * 960.0f - 5.0f);
    }

    Engine::GameObject* m_canvasObject = nullptr;
    Engine::Canvas* m_canvas = nullptr;
    Engine::Transform* m_target = nullptr;
};

TEST_F(UIFollowWorldSpaceObjectTest, TheElementSitsOverItsTargetAndFollowsIt)
{
    ASSERT_NEAR(m_canvas->GetRectTransform()->GetRect().width, 540.0f, 1e-3f);
    UIFollowWorldSpaceObject* follower = Make(true);
    const Engine::Transform* element = follower->GetTransform();
    for (const Engine::Vector3& point :
         {Engine::Vector3(1.0f, 2.0f, 10.0f), Engine::Vector3(-3.0f, -1.0f, 20.0f)})
    {
        m_target->SetPosition(point);
        Frame();
        EXPECT_NEAR(element->LocalPosition().x, Expected(point).x, 0.01f);
        EXPECT_NEAR(element->LocalPosition().y, Expected(point).y, 0.01f);
        EXPECT_FLOAT_EQ(element->LocalPosition().z, 0.0f);
    }
    // This is the position for the second point, which both the target behind the camera and the
    // switched-off follow must leave untouched.
    const Engine::Vector3 held = element->LocalPosition();
    m_target->SetPosition(Engine::Vector3(2.0f, 0.0f, -10.0f)); // behind: a mirrored point
    Frame();
    EXPECT_EQ(element->LocalPosition(), held);
    follower->SetFollow(false);
    // The target is in front of the camera again, so only the cleared follow flag can hold the
    // element still.
    m_target->SetPosition(Engine::Vector3(0.0f, 0.0f, 10.0f));
    Frame();
    EXPECT_EQ(element->LocalPosition(), held);
    follower->SetPosition();
    // A target on the camera's axis projects to the canvas centre, leaving just the x offset of
    // 10.
    EXPECT_NEAR(element->LocalPosition().x, 10.0f, 0.01f) << "placed on request";
}

TEST_F(UIFollowWorldSpaceObjectTest, WithoutACanvasItTakesTheScreenStacksAndWithoutATargetItWaits)
{
    Engine::GameObject::Create("Screens")->AddComponent<MWUserInterface::ScreenManager>()->SetRootCanvas(
        m_canvasObject);
    UIFollowWorldSpaceObject* follower = Make(false);
    // Make has already set a target; clearing it lets the canvas lookup be checked apart from any
    // placement.
    follower->SetTarget(nullptr);
    Frame();
    EXPECT_EQ(follower->GetCanvas(), m_canvas);
    // The baseline is read after the first frame, so only movement in later frames counts.
    const Engine::Vector3 laidOut = follower->GetTransform()->LocalPosition();
    Frames(2);
    EXPECT_EQ(follower->GetTransform()->LocalPosition(), laidOut) << "no target, no move";
    follower->SetTarget(m_target);
    m_target->SetPosition(Engine::Vector3(1.0f, 2.0f, 10.0f));
    Frame();
    // Reaching the usual projected position shows that the adopted canvas is also used for
    // placement.
    EXPECT_NEAR(follower->GetTransform()->LocalPosition().x, Expected(Engine::Vector3(1.0f, 2.0f, 10.0f)).x,
                0.01f);
}

} // namespace
