// Screen-to-canvas conversion on a scaled canvas, with rotated elements and a camera, and the
// cases that must fail; hit tests at the rectangle's edges.

#include "UiTestWorld.h"

#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Checks the conversion from screen pixels to a rectangle's local points, both without a camera
// and along a camera's ray. The fixture makes one canvas at two pixels per unit; tests without a
// camera hang their rectangles under it, while the camera test places its board straight in the
// world. Conversions that must succeed go through ExpectLocal, and those that must fail call the
// utility directly, so that the returned false and the untouched output can be checked.
class ScreenPointConversionTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        // The base sets the screen size that the canvas scale is worked out from, so it runs
        // before the canvas is made.
        UiTestWorld::SetUp();
        m_canvas = MakeCanvas("Canvas");
        // 1080 x 1920 pixels on a 540 x 960 reference: two pixels per canvas unit.
        CanvasScaler* scaler = m_canvas->GetGameObject()->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::SCALE_WITH_SCREEN_SIZE);
        // Width and height agree on the factor: 1080 / 540 = 1920 / 960 = 2.
        scaler->SetReferenceResolution(Vector2(540, 960));
    }

    // The ASSERT returns from this helper only: after a failed conversion the calling test still
    // goes on to its next point.
    static void ExpectLocal(RectTransform* rect, Vector2 screen, Vector2 expected,
                            const Camera* camera = nullptr)
    {
        // No test expects -1 in x or y, so a conversion that returns true without writing its
        // result is caught.
        Vector2 local(-1.0f);
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local));
        EXPECT_NEAR(local.x, expected.x, 1e-3f);
        EXPECT_NEAR(local.y, expected.y, 1e-3f);
    }

    Canvas* m_canvas = nullptr;
};

TEST_F(ScreenPointConversionTest, ScreenPointsBecomeLocalPointsOfTheRectangle)
{
    RectTransform* canvasRect = m_canvas->GetRectTransform();
    // (0 - 540) / 2 = -270 and (0 - 960) / 2 = -480, measured from the canvas centre.
    ExpectLocal(canvasRect, Vector2(0, 0), Vector2(-270, -480)); // the screen's corner in canvas units
    ExpectLocal(canvasRect, Vector2(540, 960), Vector2(0, 0));

    // Pivot at its lower-left, 100 right and 50 up of the centre: screen (740, 1060).
    RectTransform* panel =
        MakeRect("Panel", m_canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {60, 40});
    // (750 - 740) / 2 = 5 and (1080 - 1060) / 2 = 10, measured from the pivot.
    ExpectLocal(panel, Vector2(750, 1080), Vector2(5, 10));

    panel->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 90)); // local +x points up the screen
    // The pivot stays at (740, 1060) under the turn, so 20 pixels straight up are 10 units along
    // local x.
    ExpectLocal(panel, Vector2(740, 1080), Vector2(10, 0));
}

TEST_F(ScreenPointConversionTest, RectangleContainsScreenPointIncludesTheEdges)
{
    RectTransform* button = MakeRect("Button", m_canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, 0}, {100, 50}); // pixels 440..640 x 910..1010
    struct Case
    {
        Vector2 screen;
        bool inside;
    };
    // The centre and two opposite corners are inside, which covers all four edges; half a pixel
    // beyond the left or top edge is already outside.
    const Case cases[] = {{{540, 960}, true},     {{440, 910}, true},      {{640, 1010}, true},
                          {{439.5f, 960}, false}, {{540, 1010.5f}, false}, {{0, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(button, c.screen), c.inside)
            << c.screen.x << ", " << c.screen.y;
}

TEST_F(ScreenPointConversionTest, ConversionsThatCannotWorkFailAndLeaveTheOutputAlone)
{
    RectTransform* flat = MakeRect("Flat", m_canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Shared by the failing conversions below and compared once at the end, so a write by any of
    // them shows.
    Vector2 local(7.0f, 7.0f);
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, Vector2(1, 1), nullptr, local));

    flat->GetTransform()->SetLocalEulerAngles(Vector3(90, 0, 0)); // seen edge-on
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(flat, Vector2(540, 960), nullptr, local));

    // The rotation is undone first, so that the zero scale alone makes the next conversion fail.
    flat->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 0));
    flat->GetTransform()->SetLocalScale(Vector3(0, 0, 1)); // squashed to nothing
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(flat, Vector2(540, 960), nullptr, local));
    // The point is the rectangle's own centre, which would be a hit if it had any area.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(flat, Vector2(540, 960)));
    EXPECT_EQ(local, Vector2(7.0f, 7.0f));
}

TEST_F(ScreenPointConversionTest, WithACameraThePointFollowsTheCamerasRay)
{
    GameObject* eye = GameObject::Create("Eye");
    Camera* camera = eye->AddComponent<Camera>(); // at the origin, looking along +Z

    GameObject* board = GameObject::Create("Board");
    RectTransform* rect = board->AddComponent<RectTransform>();
    rect->SetSizeDelta(Vector2(4, 2));
    board->GetTransform()->SetPosition(Vector3(0, 0, 10));
    ExpectLocal(rect, Vector2(540, 960), Vector2(0, 0), camera); // the screen's centre

    // The line through the camera still crosses the board's plane, but at z = -10, against the
    // ray's direction.
    board->GetTransform()->SetPosition(Vector3(0, 0, -10));
    Vector2 local;
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, Vector2(540, 960), camera, local))
        << "behind the camera";
}

} // namespace
