/*
 * Checks how cameras map points between world, screen and viewport, which camera counts as the
 * main one, and what the renderer receives when a frame is drawn. The mapping tests send points
 * there and back or compare them with positions worked out by hand on the 540 x 960 test screen.
 * The drawing tests set up cameras, call Frame() and then read the views the fixture's renderer
 * recorded. Loops that make a camera per case destroy it at the end of the pass, so that cases do
 * not pile up in the world.
 */
#include "RenderFixture.h"

#include "platform/camera/CameraLensState.h"
#include "platform/render/Screen.h"

#include <cmath>

using namespace RenderTesting;

namespace
{
class RenderCameraTest : public RenderFixture
{
protected:
    // A camera at (1, 2, -10) turned a little, so that no axis lines up by luck.
    Camera* TiltedCamera(bool orthographic, const Rect& viewport = Rect(0.0f, 0.0f, 1.0f, 1.0f))
    {
        Camera* camera = MakeCamera(Vector3(1.0f, 2.0f, -10.0f));
        camera->GetTransform()->SetRotation(Quat::Euler(10.0f, 20.0f, 5.0f));
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(4.0f);
        camera->SetFieldOfView(50.0f);
        camera->SetViewportRect(viewport);
        return camera;
    }
};

// Compares each axis on its own with an absolute tolerance, so a failure shows which component is
// off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One NaN or infinite component is enough to make this false.
bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct RoundTripCase
{
    const char* name;
    bool orthographic;
    Rect viewport;
};

TEST_F(RenderCameraTest, WorldToScreenAndBackReturnsThePoint)
{
    // Viewports are x, y, width and height as shares of the screen. The last one starts at pixel
    // (135, 480) and measures 270 x 240, so a mapping that forgot the offset or the scale could
    // not pass.
    const RoundTripCase cases[] = {
        {"perspective, full screen", false, Rect(0.0f, 0.0f, 1.0f, 1.0f)},
        {"orthographic, full screen", true, Rect(0.0f, 0.0f, 1.0f, 1.0f)},
        {"perspective, right half", false, Rect(0.5f, 0.0f, 0.5f, 1.0f)},
        {"orthographic, corner", true, Rect(0.25f, 0.5f, 0.5f, 0.25f)},
    };
    const Vector3 points[] = {Vector3(0.0f, 0.0f, 0.0f), Vector3(3.0f, -1.0f, 5.0f),
                              Vector3(-6.0f, 4.0f, 30.0f)};
    for (const RoundTripCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera* camera = TiltedCamera(c.orthographic, c.viewport);
        for (const Vector3& world : points)
        {
            const Vector3 screen = camera->WorldToScreenPoint(world);
            // The way back needs the depth that WorldToScreenPoint left in z; a pixel without it
            // would stand for a whole line of points.
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-3f);
            // z is the distance along the view axis.
            EXPECT_NEAR(
                screen.z,
                glm::dot(world - camera->GetTransform()->Position(), camera->GetTransform()->Forward()),
                1e-3f);
        }
        GameObject* object = camera->GetGameObject();
        DestroyImmediate(object);
    }
}

TEST_F(RenderCameraTest, ScreenPointsFollowTheViewportAndProjection)
{
    // An upright camera at the origin: points on the view axis land in the viewport's centre,
    // a point at the edge of the view at its edge.
    Camera* camera = MakeCamera();
    camera->SetViewportRect(Rect(0.5f, 0.0f, 0.5f, 0.5f)); // 270 x 480 pixels from (270, 0)
    const Vector3 centre = camera->WorldToScreenPoint(Vector3(0.0f, 0.0f, 10.0f));
    // The centre is the viewport's corner plus half its size: 270 + 270 / 2 = 405 across and 0 +
    // 480 / 2 = 240 up. The depth of 10 passes through unchanged.
    ExpectNear(centre, Vector3(270.0f + 135.0f, 240.0f, 10.0f), 1e-3f);

    // The field of view is the full vertical angle, so at distance 10 the view reaches 10 *
    // tan(half the angle) above the axis. That point must land on the viewport's top edge, 480.
    const float halfHeight = 10.0f * std::tan(glm::radians(camera->FieldOfView() * 0.5f));
    const Vector3 top = camera->WorldToScreenPoint(Vector3(0.0f, halfHeight, 10.0f));
    EXPECT_NEAR(top.y, 480.0f, 1e-2f);

    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    // With size 5 the view reaches 5 units up and 5 * aspect sideways; at 270 / 480 = 0.5625 that
    // is 2.8125. The point is therefore the top right corner, (1, 1) in viewport terms, with its
    // depth of 3 kept.
    const Vector3 right = camera->WorldToViewportPoint(Vector3(5.0f * camera->Aspect(), 5.0f, 3.0f));
    ExpectNear(right, Vector3(1.0f, 1.0f, 3.0f), 1e-4f);
    EXPECT_EQ(camera->PixelWidth(), 270);
    EXPECT_EQ(camera->PixelHeight(), 480);
}

TEST_F(RenderCameraTest, DegenerateScreensAndPointsGiveNoNaN)
{
    Camera* camera = TiltedCamera(false);
    // One unit to the camera's right means a depth of exactly zero, where a perspective divide
    // would divide by zero.
    const Vector3 onCameraPlane = camera->GetTransform()->Position() + camera->GetTransform()->Right();
    Screen::SetSize(0, 0);
    m_renderer.SetSize(0, 0);
    // Width over height would be 0 / 0 here, so the aspect falls back to 1.
    EXPECT_EQ(camera->Aspect(), 1.0f);
    EXPECT_TRUE(Finite(camera->WorldToScreenPoint(Vector3(1.0f, 2.0f, 3.0f))));
    EXPECT_TRUE(Finite(camera->ScreenToWorldPoint(Vector3(10.0f, 10.0f, 5.0f))));
    EXPECT_TRUE(Finite(camera->WorldToScreenPoint(onCameraPlane)));
    EXPECT_TRUE(Finite(camera->ScreenPointToRay(Vector3(3.0f, 4.0f, 0.0f)).direction));

    // Each setter gets a value that cannot be used: not a number, a negative near plane, a far
    // plane at zero. Afterwards 0 < near < far must hold and the angle must be finite.
    camera->SetFieldOfView(std::nanf(""));
    camera->SetNearClipPlane(-1.0f);
    camera->SetFarClipPlane(0.0f);
    EXPECT_GT(camera->NearClipPlane(), 0.0f);
    EXPECT_GT(camera->FarClipPlane(), camera->NearClipPlane());
    EXPECT_TRUE(std::isfinite(camera->FieldOfView()));
    Frame(); // drawing with a zero-sized screen is skipped, not an error
    EXPECT_TRUE(m_renderer.Cameras().empty());
}

TEST_F(RenderCameraTest, RaysStartOnTheNearPlaneThroughThePoint)
{
    for (bool orthographic : {false, true})
    {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* camera = TiltedCamera(orthographic);
        const Vector3 world(2.0f, 1.0f, 8.0f);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const Ray ray = camera->ScreenPointToRay(screen);
        const Vector3 toPoint = world - ray.origin;
        // The cross product of two unit vectors is as long as the sine of the angle between them,
        // so zero means the ray's line passes through the point.
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(toPoint))), 0.0f, 1e-4f);
        // Measured along the view axis, the origin lies at the near distance in both projections;
        // a perspective ray does not start at the camera itself.
        EXPECT_NEAR(
            glm::dot(ray.origin - camera->GetTransform()->Position(), camera->GetTransform()->Forward()),
            camera->NearClipPlane(), 1e-4f);
        DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(RenderCameraTest, MainCameraIsTheTaggedOneOfHighestDepthElseTheDeepest)
{
    // Given the greatest depth of the three, so that the tagged cameras below can win by their tag
    // alone.
    Camera* plain = MakeCamera(Vector3(0.0f), "Plain");
    plain->SetDepth(5.0f);
    EXPECT_EQ(Camera::Main(), plain); // none tagged

    Camera* low = MakeCamera(Vector3(0.0f), "Low");
    low->GetGameObject()->SetTag(Camera::MAIN_CAMERA_TAG);
    Camera* high = MakeCamera(Vector3(0.0f), "High");
    high->GetGameObject()->SetTag(Camera::MAIN_CAMERA_TAG);
    high->SetDepth(1.0f);
    EXPECT_EQ(Camera::Main(), high);

    // The candidates drop out one by one, each in a different way: a disabled component, an
    // inactive object, a destroyed object. With none left the answer is null.
    high->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), low);
    low->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), plain);
    DestroyImmediate(plain->GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderCameraTest, CamerasDrawInDepthOrderWithTheirViewAndClearSettings)
{
    // Made first but with the greater depth, so drawing in creation order would put it at index 0,
    // where the world camera is expected.
    Camera* overlay = MakeCamera(Vector3(0.0f), "Overlay");
    overlay->SetDepth(2.0f);
    overlay->SetClearFlags(CameraClearFlags::DEPTH);
    overlay->SetViewportRect(Rect(0.0f, 0.0f, 0.5f, 0.5f));
    Camera* world = MakeCamera(Vector3(0.0f, 5.0f, 0.0f), "World");
    world->SetBackgroundColor(Color::RED);
    Frame();
    const auto cameras = m_renderer.Cameras();
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0].view.position, Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(cameras[0].view.backgroundColor, Color::RED);
    EXPECT_EQ(cameras[0].view.viewport, (PixelRect{0, 0, 540, 960}));
    EXPECT_EQ(cameras[1].view.clearFlags, CameraClearFlags::DEPTH);
    EXPECT_EQ(cameras[1].view.viewport, (PixelRect{0, 0, 270, 480}));
}

TEST_F(RenderCameraTest, TakesTheLensTheCameraRigLeftOnItsObject)
{
    Camera* camera = MakeCamera();
    CameraLens lens;
    lens.fieldOfView = 35.0f;
    lens.orthographic = true;
    lens.orthographicSize = 7.0f;
    // The lens is set on the neighbouring component and never on the camera; Frame() has to carry
    // it over before the view is recorded.
    camera->GetGameObject()->AddComponent<CameraLensState>()->SetLens(lens);
    Frame();
    EXPECT_EQ(camera->FieldOfView(), 35.0f);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->OrthographicSize(), 7.0f);
    EXPECT_TRUE(OnlyCamera().view.orthographic);
}

} // namespace
