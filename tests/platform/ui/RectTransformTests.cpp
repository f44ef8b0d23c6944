// Rect transform layout against hand-computed rectangles: anchors, pivot, anchored position and
// size delta inside a parent, the root canvas driven by the screen and its scaler, and local
// positions written into the Transform from outside.

#include "UiTestWorld.h"

#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace Engine;

namespace
{

// Checks computed layouts against numbers worked out by hand in three spaces: the pivot's local
// position in the parent, the rectangle measured from the element's own pivot, and the world
// corners, which are screen pixels. Most tests hang elements under a 400 x 200 panel in the middle
// of the screen, change one input and read the result back. After a reparenting or a change to the
// screen or scaler they run the canvas system's layout first. The scale factor rule is also tested
// by itself, with the screen size passed in.
constexpr float TOLERANCE = 1e-3f;

void ExpectVec(const Vector2& actual, const Vector2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE) << what;
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE) << what;
}

// Lower-left and upper-right world corners.
std::array<Vector2, 2> WorldBox(const RectTransform& rect)
{
    // The corners run lower-left, upper-left, upper-right, lower-right, so 0 and 2 span the box.
    // That describes the element only while it is not rotated.
    std::array<Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    return {Vector2(corners[0]), Vector2(corners[2])};
}

// Supplies the canvas and the panel that the expected numbers are based on; a different panel size
// or place would change nearly all of them.
class RectTransformTest : public Squad::Testing::UiTestWorld
{
protected:
    void SetUp() override
    {
        UiTestWorld::SetUp();
        m_canvas = MakeCanvas("Canvas");
        const Vector2 half(0.5f, 0.5f);
        // A 400 x 200 panel at the screen's centre (540, 960): its rect is (-200, -100, 400, 200).
        m_panel =
            MakeRect("Panel", m_canvas->GetGameObject(), half, half, half, Vector2(0.0f), Vector2(400, 200));
    }

    Canvas* m_canvas = nullptr;
    RectTransform* m_panel = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent)
{
    struct Case
    {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vector2 localPosition; // of the pivot, in the panel's space
        Rect rect;             // in the element's own space
        Vector2 worldMin;      // screen pixels
    };
    // Size is the anchor span times the parent size plus the size delta, and the rect starts at
    // minus pivot times size. For "partial anchors" the width is 0.5 * 400 + 10 = 210 and the
    // height 0.5 * 200 = 100. The lower anchor lies at 0.25 * 400 - 200 = -100, which gives world
    // x 540 - 100 = 440. For "top bar" the pivot is at 100 - 10 = 90, the rect reaches 30 down
    // from it, and world y is 960 + 90 - 30 = 1020.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {50, 30},
         {10, 20},
         {-25, -15, 50, 30},
         {525, 965}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {0, 0},
         {-190, -95, 380, 190},
         {350, 865}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {40, 40},
         {-195, -95},
         {0, 0, 40, 40},
         {345, 865}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {40, 40},
         {195, 95},
         {-40, -40, 40, 40},
         {695, 1015}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {0, 90}, {-200, -30, 400, 30}, {340, 1020}},
        {"partial anchors",
         {0.25f, 0},
         {0.75f, 0.5f},
         {0, 0},
         {0, 0},
         {10, 0},
         {-100, -100},
         {0, 0, 210, 100},
         {440, 860}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RectTransform* rect = MakeRect(c.name, m_panel->GetGameObject(), c.anchorMin, c.anchorMax, c.pivot,
                                       c.anchoredPosition, c.sizeDelta);
        ExpectVec(Vector2(rect->GetTransform()->LocalPosition()), c.localPosition, "local position");
        EXPECT_EQ(rect->GetRect(), c.rect);
        const auto box = WorldBox(*rect);
        ExpectVec(box[0], c.worldMin, "world lower-left");
        // Adding the size in canvas units to a pixel position works because one canvas unit is one
        // pixel here.
        ExpectVec(box[1], c.worldMin + Vector2(c.rect.width, c.rect.height), "world upper-right");
    }
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentChangesSize)
{
    RectTransform* stretched =
        MakeRect("Stretched", m_panel->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* corner =
        MakeRect("Corner", m_panel->GetGameObject(), {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {30, 30});

    // The stretched child becomes 600 - 20 by 300 - 20, or 580 x 280 about its centre. The corner
    // child's anchor moves to (300, -150), and its offset (-10, 10) puts the pivot at (290, -140).
    m_panel->SetSizeDelta(Vector2(600, 300));

    EXPECT_EQ(stretched->GetRect(), Rect(-290, -140, 580, 280));
    ExpectVec(Vector2(corner->GetTransform()->LocalPosition()), Vector2(290, -140),
              "corner follows its anchor");
    ExpectVec(corner->AnchoredPosition(), Vector2(-10, 10), "the anchored position is kept");
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsTheAnchors)
{
    RectTransform* bar =
        MakeRect("Bar", m_panel->GetGameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 20});
    // The anchors already span the panel's 400, so a width of 100 needs a size delta of 100 - 400
    // = -300.
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::HORIZONTAL, 100.0f);
    // The vertical anchors coincide and span nothing, so here the size delta is the height itself.
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::VERTICAL, 50.0f);
    EXPECT_EQ(bar->AnchorMin(), Vector2(0, 0.5f));
    ExpectVec(bar->SizeDelta(), Vector2(-300, 50), "size delta");
    EXPECT_EQ(bar->GetRect(), Rect(-50, -25, 100, 50));
}

TEST_F(RectTransformTest, WorldCornersFollowTheTransformsRotationAndScale)
{
    // With the pivot at the lower-left, turning and scaling leave that corner at the panel's
    // centre.
    RectTransform* rect =
        MakeRect("Turned", m_panel->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50});
    rect->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 90)); // counter-clockwise on screen
    // Scale is applied before the turn, which takes (x, y) to (-y, x). The upper-left (0, 50)
    // becomes (0, 100) and then (-100, 0), which is (440, 960) on screen.
    rect->GetTransform()->SetLocalScale(Vector3(2, 2, 1));
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    ExpectVec(Vector2(corners[0]), Vector2(540, 960), "lower-left stays on the pivot");
    ExpectVec(Vector2(corners[1]), Vector2(440, 960), "upper-left: local (0, 50) x 2, turned");
    ExpectVec(Vector2(corners[3]), Vector2(540, 1160), "lower-right: local (100, 0) x 2, turned");
}

TEST_F(RectTransformTest, LocalPositionWrittenIntoTheTransformBecomesTheAnchoredPosition)
{
    RectTransform* rect =
        MakeRect("Moved", m_panel->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 20});
    rect->GetTransform()->SetLocalPosition(Vector3(-150, -50, 0)); // 50, 50 from the panel's lower-left
    ExpectVec(rect->AnchoredPosition(), Vector2(50, 50), "read back");

    // Shows that the written position was stored as an offset from the anchor: a new layout gives
    // -300 + 50 and -150 + 50, not the old local position.
    m_panel->SetSizeDelta(Vector2(600, 300)); // the anchor moves to (-300, -150)
    ExpectVec(Vector2(rect->GetTransform()->LocalPosition()), Vector2(-250, -100),
              "kept relative to its anchor");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionOrTheLayoutAsAsked)
{
    const Vector2 half(0.5f, 0.5f);
    // A 600 x 300 panel centred 100 pixels right of the first: its lower-left is (340, 810).
    RectTransform* other =
        MakeRect("Other", m_canvas->GetGameObject(), half, half, half, {100, 0}, {600, 300});
    // Both elements start with their lower-left at world (350, 870), that is (340, 860) plus (10,
    // 10), and differ only in how they are moved.
    RectTransform* keepsWorld =
        MakeRect("KeepsWorld", m_panel->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    RectTransform* keepsLayout =
        MakeRect("KeepsLayout", m_panel->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 20});

    // Keeping the world position means a new offset from the new parent's lower-left: (350 - 340,
    // 870 - 810) = (10, 60).
    keepsWorld->GetTransform()->SetParent(other->GetTransform(), true);
    // Keeping the layout leaves the offset at (10, 10), so the element moves to (340 + 10, 810 +
    // 10). Both panels begin at x = 340, so y is what tells the two modes apart.
    keepsLayout->GetTransform()->SetParent(other->GetTransform(), false);
    CanvasSystem::Get().UpdateLayout();

    ExpectVec(WorldBox(*keepsWorld)[0], Vector2(350, 870), "world position kept");
    ExpectVec(keepsWorld->AnchoredPosition(), Vector2(10, 60), "measured from the new anchor");
    ExpectVec(WorldBox(*keepsLayout)[0], Vector2(350, 820), "laid out in the new parent");
    ExpectVec(keepsLayout->AnchoredPosition(), Vector2(10, 10), "anchored position kept");
}

TEST_F(RectTransformTest, ACopyUnderAnotherParentKeepsItsLayout)
{
    RectTransform* original =
        MakeRect("Badge", m_panel->GetGameObject(), {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40});
    const Vector2 half(0.5f, 0.5f);
    RectTransform* wide = MakeRect("Wide", m_canvas->GetGameObject(), half, half, half, {0, 0}, {1000, 500});

    // The last argument asks for the layout to be kept, so the copy goes to the top-right corner
    // of the wider parent and not to the original's place on screen.
    GameObject* copy = Instantiate(original->GetGameObject(), wide->GetTransform(), false);
    RectTransform* rect = copy->GetComponent<RectTransform>();

    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), Vector2(1, 1));
    EXPECT_EQ(rect->Pivot(), Vector2(1, 1));
    ExpectVec(rect->AnchoredPosition(), Vector2(-5, -5), "anchored position");
    ExpectVec(WorldBox(*rect)[1], Vector2(540 + 500 - 5, 960 + 250 - 5),
              "in the new parent's top-right corner");
}

TEST_F(RectTransformTest, AnElementWithoutAParentRectLaysOutAgainstItsOrigin)
{
    // Created outside any canvas, so there is no parent rectangle for the anchors to refer to.
    GameObject* loose = GameObject::Create("Loose");
    RectTransform* rect = loose->AddComponent<RectTransform>();
    rect->SetAnchorMin(Vector2(0, 0));
    rect->SetAnchorMax(Vector2(1, 1)); // stretching over nothing: the size is the size delta
    rect->SetSizeDelta(Vector2(30, 10));
    // The rect is centred on the pivot: -0.5 * 30 = -15 and -0.5 * 10 = -5.
    EXPECT_EQ(rect->GetRect(), Rect(-15, -5, 30, 10));
}

// The root canvas ----------------------------------------------------------------------------

class CanvasScalerTest : public Squad::Testing::TestWorld
{
};

TEST_F(CanvasScalerTest, ScaleFactorFollowsTheModeAndMatch)
{
    struct Case
    {
        const char* name;
        ScaleMode mode;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        Vector2 screen;
        float expected;
    };
    // A 400 x 400 reference on an 800 x 1200 screen: the width ratio is 2, the height ratio 3.
    const Case cases[] = {
        {"width",
         ScaleMode::SCALE_WITH_SCREEN_SIZE,
         ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT,
         0.0f,
         {800, 1200},
         2.0f},
        {"height",
         ScaleMode::SCALE_WITH_SCREEN_SIZE,
         ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT,
         1.0f,
         {800, 1200},
         3.0f},
        {"log-space middle",
         ScaleMode::SCALE_WITH_SCREEN_SIZE,
         ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT,
         0.5f,
         {800, 1200},
         2.4494898f},
        {"quarter",
         ScaleMode::SCALE_WITH_SCREEN_SIZE,
         ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT,
         0.25f,
         {800, 1200},
         2.2133638f},
        {"expand", ScaleMode::SCALE_WITH_SCREEN_SIZE, ScreenMatchMode::EXPAND, 0.0f, {800, 1200}, 2.0f},
        {"shrink", ScaleMode::SCALE_WITH_SCREEN_SIZE, ScreenMatchMode::SHRINK, 0.0f, {800, 1200}, 3.0f},
        {"zero screen",
         ScaleMode::SCALE_WITH_SCREEN_SIZE,
         ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT,
         0.5f,
         {0, 0},
         1.0f},
        {"constant pixel size",
         ScaleMode::CONSTANT_PIXEL_SIZE,
         ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT,
         0.0f,
         {800, 1200},
         1.5f},
    };
    GameObject* object = GameObject::Create("Scaler");
    CanvasScaler* scaler = object->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(Vector2(400, 400));
    // Counts in constant pixel size mode alone; the other cases would fail if this 1.5 leaked into
    // their result.
    scaler->SetScaleFactor(1.5f);
    // One scaler serves all cases, so each case sets the mode, the match mode and the weight anew
    // and inherits none of them.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        // The weight blends the two ratios in log space as 2^(1 - w) * 3^w: 0.5 gives sqrt 6 =
        // 2.449 and 0.25 gives 2.213. "Shrink" passes 0 and still expects 3, so the weight plays
        // no part there. A zero screen has ratios without a logarithm and yields 1.
        scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-5f);
    }
}

TEST_F(RectTransformTest, TheRootCanvasCoversTheScreenInScaledUnits)
{
    CanvasScaler* scaler = m_canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::SCALE_WITH_SCREEN_SIZE);
    scaler->SetReferenceResolution(Vector2(540, 960));
    // On the 1080 x 1920 screen both ratios are 2, so the weight makes no difference until the
    // screen changes below.
    scaler->SetMatchWidthOrHeight(0.5f);
    // The size delta is shared by both sides: -20 and -40 leave margins of 10 and 20 units, or 20
    // and 40 pixels at scale 2.
    RectTransform* screenFill =
        MakeRect("Fill", m_canvas->GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40});
    // Brings the new scaler settings into the canvas's scale and size before they are read.
    CanvasSystem::Get().UpdateLayout();

    EXPECT_FLOAT_EQ(m_canvas->ScaleFactor(), 2.0f);
    ExpectVec(m_canvas->CanvasSize(), Vector2(540, 960), "canvas units");
    EXPECT_EQ(screenFill->GetRect(), Rect(-260, -460, 520, 920));
    auto box = WorldBox(*screenFill);
    ExpectVec(box[0], Vector2(20, 40), "10 canvas units in from the lower-left");
    ExpectVec(box[1], Vector2(1060, 1880), "and from the upper-right");

    // A wider screen: the width ratio is 2, the height ratio 1; their log-space middle is sqrt 2.
    Screen::SetSize(1080, 960);
    // The new screen size reaches the canvas through this layout pass. The margins stay 10 and 20
    // units, so in pixels they shrink with the scale from 2 to about 1.414.
    CanvasSystem::Get().UpdateLayout();
    const float scale = std::sqrt(2.0f);
    EXPECT_NEAR(m_canvas->ScaleFactor(), scale, 1e-5f);
    box = WorldBox(*screenFill);
    ExpectVec(box[0], Vector2(10 * scale, 20 * scale), "lower-left after the resize");
    ExpectVec(box[1], Vector2(1080 - 10 * scale, 960 - 20 * scale), "upper-right after the resize");
}

TEST_F(RectTransformTest, ANestedCanvasIsLaidOutByItsParent)
{
    GameObject* nested = m_panel->GetGameObject();
    Canvas* inner = nested->AddComponent<Canvas>();
    // The override affects the drawing order, not the nesting: the inner canvas is still not a
    // root and still reports m_canvas as its root.
    inner->SetOverrideSorting(true);
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(inner->RootCanvas(), m_canvas);
    EXPECT_EQ(m_panel->GetRect(), Rect(-200, -100, 400, 200)); // not driven to the screen
    // The panel stays where the fixture put it: 540 - 200 = 340 and 960 - 100 = 860.
    ExpectVec(WorldBox(*m_panel)[0], Vector2(340, 860), "placed by its rect transform");
}

} // namespace
