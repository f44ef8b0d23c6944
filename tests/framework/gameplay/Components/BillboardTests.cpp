// The billboard after each frame: facing the camera's position or its view plane, flipped on
// request, sized to a constant on-screen width, and left alone where there is nothing to face.

#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "framework/gameplay/Components/Billboard.h"
#include "framework/gameplay/Math/FieldInfoExt.h"
#include "framework/gameplay/Math/TooltipAttribute.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Engine::Vector3;
using MWGameplay::Billboard;

using Squad::Testing::ExpectNear;

// No camera is made in the setup, so a test decides when there is one and can check the frames
// before that.
class BillboardTest : public Squad::Testing::TestWorld
{
protected:
    // A camera at (0, 0, -10) looking along +Z.
    Engine::Camera* MakeCamera()
    {
        Engine::GameObject* go = Engine::GameObject::Create("Camera");
        go->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        return go->AddComponent<Engine::Camera>();
    }
    Billboard* MakeBillboard(const Vector3& position)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Billboard");
        go->GetTransform()->SetPosition(position);
        return go->AddComponent<Billboard>();
    }
};

TEST_F(BillboardTest, FacesTheCameraOrItsPlaneAndFlipsOnRequest)
{
    MakeCamera();
    // Camera position minus billboard position: (0, 0, -10) - (3, 0, 0) = (-3, 0, -10), which
    // normalizes to about (-0.29, 0, -0.96).
    const Vector3 toCamera = Engine::Vec3::Normalize(Vector3(-3.0f, 0.0f, -10.0f));
    struct Case
    {
        bool plane, flip;
        Vector3 forward;
    };
    // The billboard stands 3 units to the side so that the two modes give different answers:
    // facing the position tilts the forward along x, while facing the plane gives a pure z
    // direction.
    const Case cases[] = {
        {false, false, toCamera},
        {false, true, -toCamera},
        {true, false, Vector3(0.0f, 0.0f, -1.0f)},
        {true, true, Vector3(0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        Billboard* billboard = MakeBillboard(Vector3(3.0f, 0.0f, 0.0f));
        billboard->SetFaceToCameraPlane(c.plane);
        billboard->SetFlipForward(c.flip);
        // The settings are made before this frame because the rotation is worked out during it.
        Frame();
        SCOPED_TRACE(testing::Message() << "plane " << c.plane << ", flip " << c.flip);
        ExpectNear(billboard->GetTransform()->Forward(), c.forward);
        ExpectNear(billboard->GetTransform()->Up(), Vector3(0.0f, 1.0f, 0.0f)); // a flip keeps the top up
        // Removed at once, so the next case starts with a single new billboard.
        Engine::DestroyImmediate(billboard->GetGameObject());
    }
}

TEST_F(BillboardTest, KeepsItsRotationWhereThereIsNothingToFace)
{
    Billboard* alone = MakeBillboard(Vector3(1.0f, 2.0f, 3.0f));
    const Engine::Quaternion turned = Engine::Quat::Euler(0.0f, 30.0f, 0.0f);
    alone->GetTransform()->SetRotation(turned);
    Frame();
    EXPECT_NEAR(Engine::Quat::Angle(alone->GetTransform()->Rotation(), turned), 0.0f, 1e-3f) << "no camera";

    MakeCamera();
    // Its z equals the camera's, so it lies on the plane through the camera at depth 0, on neither
    // side. The x of 4 keeps it away from the camera's own position, so only the plane mode is
    // left without a direction.
    Billboard* onPlane = MakeBillboard(Vector3(4.0f, 0.0f, -10.0f));
    onPlane->SetFaceToCameraPlane(true);
    onPlane->SetFlipForward(true);
    onPlane->GetTransform()->SetRotation(turned);
    Frames(2);
    EXPECT_NEAR(Engine::Quat::Angle(onPlane->GetTransform()->Rotation(), turned), 0.0f, 1e-3f)
        << "on the camera plane: no direction, and no flipping back and forth";
}

TEST_F(BillboardTest, HandleSizeKeepsAConstantWidthOnScreen)
{
    Billboard* billboard = MakeBillboard(Vector3(2.0f, 1.0f, 10.0f));
    billboard->SetUseHandleSize(true);
    billboard->SetHandleSizeScale(0.5f);
    Frame();
    // With no camera there is no depth to work from, so a fixed size takes its place. The scale
    // setting of 0.5 still applies, equally on the three axes.
    ExpectNear(billboard->GetTransform()->LocalScale(), Vector3(Billboard::NO_CAMERA_HANDLE_SIZE * 0.5f));

    const Engine::Camera* camera = MakeCamera();
    Frame();
    // One world unit at depth d spans (H / 2) / (d tan(fov / 2)) pixels; the handle is 80 of them.
    const auto expectedSize = [camera](float depth)
    {
        // The field of view is in degrees and covers the whole height, so it is halved and turned
        // into radians for the tangent.
        const float halfFov = camera->FieldOfView() / 2.0f * 3.14159265f / 180.0f;
        // The size grows in proportion to depth: the 40 units used below need a handle twice as
        // large as the 20 units of the billboard.
        return 80.0f * depth * std::tan(halfFov) / (Engine::Screen::Height() / 2.0f);
    };
    // Depth is 10 - (-10) = 20, and the setting of 0.5 halves the size found for it.
    EXPECT_NEAR(billboard->GetTransform()->LocalScale().x, expectedSize(20.0f) * 0.5f, 1e-3f);
    // Depth is 30 - (-10) = 40. The straight distance would be about 40.7, far enough off to fail
    // the tolerance.
    EXPECT_NEAR(Billboard::GetHandleSize(Vector3(-7.0f, 3.0f, 30.0f)), expectedSize(40.0f), 1e-3f)
        << "only the depth along the view counts";
    // At depth 0 no particular size is demanded, only a finite one that is not negative, so that
    // it can be used as a scale.
    const float onPlane = Billboard::GetHandleSize(Vector3(5.0f, 0.0f, -10.0f));
    EXPECT_TRUE(std::isfinite(onPlane) && onPlane >= 0.0f) << onPlane;
}

TEST_F(BillboardTest, SettingsCarryTheirTooltips)
{
    Billboard* billboard = MakeBillboard(Vector3(0.0f));
    // The first strings are looked up as field names at run time, so renaming a field breaks this
    // test and not the build.
    const std::pair<const char*, const char*> expected[] = {
        {"m_flipForward", "Flips the orientation of the billboard"},
        {"m_faceToCameraPlane", "Instead of looking to the camera center, it faces the camera plane"},
        {"m_useHandleSize", "Keep the size of the billboard the same ignoring the distance to camera"},
        {"m_handleSizeScale", "(Optional) If Use Handle Size is set, this will be the size of the billboard"},
    };
    for (const auto& [field, tooltip] : expected)
    {
        const auto info = MWGameplay::FieldInfoExt::GetField(*billboard, field);
        // An assertion that ends the test is needed here, since the optional is dereferenced in
        // the next statement.
        ASSERT_TRUE(info.has_value()) << field;
        const auto attribute =
            MWGameplay::FieldInfoExt::GetCustomAttribute<MWGameplay::TooltipAttribute>(*info);
        ASSERT_NE(attribute, nullptr) << field;
        EXPECT_EQ(attribute->Tooltip(), tooltip);
    }
}

} // namespace
