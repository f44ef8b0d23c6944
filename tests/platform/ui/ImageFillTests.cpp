// Image geometry: what part of the rectangle each fill shows (checked by the covered area and by
// points that must or must not be covered, which tells the directions apart), texture
// coordinates, and the image's fill amount and aspect handling.

#include "UiTestWorld.h"

#include "platform/render/Texture2D.h"
#include "platform/ui/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Engine;

namespace
{

// Used both as rectangle and as texture rectangle. With an area of 1, a covered area reads
// directly as a share.
const Rect UNIT(0.0f, 0.0f, 1.0f, 1.0f);

// Twice the signed area of the triangle o, a, b, positive when they run counter-clockwise. For
// (0,0), (1,0), (0,1) it is 1, so the area is 0.5.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Takes absolute values, so the winding of the triangles does not matter. Overlapping triangles
// are counted twice, which makes an overlap show up as too large an area. An empty list gives 0.
float Area(const std::vector<UiVertex>& triangles)
{
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        area += std::abs(Cross(triangles[i].position, triangles[i + 1].position, triangles[i + 2].position)) *
                0.5f;
    return area;
}

// A point is inside a triangle when it is not on different sides of its edges.
bool Covers(const std::vector<UiVertex>& triangles, const Vector2& p)
{
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const float d1 = Cross(triangles[i].position, triangles[i + 1].position, p);
        const float d2 = Cross(triangles[i + 1].position, triangles[i + 2].position, p);
        const float d3 = Cross(triangles[i + 2].position, triangles[i].position, p);
        // Zero counts as neither sign, so a point exactly on an edge is covered. Testing for mixed
        // signs, and not for one particular sign, accepts both windings.
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive))
            return true;
    }
    return false;
}

// Takes the origin as a plain number so that the case tables can list origins 0 to 3 for every
// method; what a number means depends on the method.
std::vector<UiVertex> Fill(FillMethod method, int origin, float amount, bool clockwise,
                           const Rect& rect = UNIT)
{
    std::vector<UiVertex> out;
    ImageFill::Build(
        rect, UNIT,
        ImageFillSettings{ImageType::FILLED, method, static_cast<FillOrigin>(origin), amount, clockwise},
        out);
    return out;
}

TEST(ImageFillTest, FillsCoverTheirShareOfTheRectangle)
{
    struct Case
    {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        // Expected area in the unit square, which for radial fills can differ from the amount. A
        // quarter of RADIAL_180 from the bottom is 45 degrees and covers the triangle (0.5,0),
        // (0,0), (0,0.5), so 0.125 and not 0.25.
        float area;
    };
    // Radial sectors are measured in the square: each eighth of a full turn from an edge's
    // middle to a corner is a triangle of area 1/8, and a corner's half turn is a diagonal.
    const Case cases[] = {
        {FillMethod::HORIZONTAL, 0, 0.3f, true, 0.3f},     {FillMethod::HORIZONTAL, 1, 0.3f, true, 0.3f},
        {FillMethod::VERTICAL, 0, 0.75f, true, 0.75f},     {FillMethod::VERTICAL, 1, 1.0f, true, 1.0f},
        {FillMethod::RADIAL_90, 0, 0.5f, true, 0.5f},      {FillMethod::RADIAL_90, 2, 0.5f, false, 0.5f},
        {FillMethod::RADIAL_90, 1, 1.0f, true, 1.0f},      {FillMethod::RADIAL_180, 0, 0.25f, true, 0.125f},
        {FillMethod::RADIAL_180, 3, 0.5f, false, 0.5f},    {FillMethod::RADIAL_180, 1, 1.0f, true, 1.0f},
        {FillMethod::RADIAL_360, 0, 0.125f, true, 0.125f}, {FillMethod::RADIAL_360, 1, 0.375f, false, 0.375f},
        {FillMethod::RADIAL_360, 2, 0.5f, true, 0.5f},     {FillMethod::RADIAL_360, 3, 1.0f, false, 1.0f},
        {FillMethod::RADIAL_360, 0, 0.0f, true, 0.0f},     {FillMethod::HORIZONTAL, 0, 0.0f, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount << (c.clockwise ? " cw" : " ccw"));
        const std::vector<UiVertex> triangles = Fill(c.method, c.origin, c.amount, c.clockwise);
        // Also holds for the cases with amount 0, where an empty list is acceptable.
        EXPECT_EQ(triangles.size() % 3, 0u);
        EXPECT_NEAR(Area(triangles), c.area, 1e-4f);
    }
}

TEST(ImageFillTest, FillsStartAtTheOriginAndGrowTheirWay)
{
    // Area alone cannot tell a fill from its mirror image, so each case names one point on either
    // side of the fill's boundary. For a left to right fill of 0.25, x = 0.2 is inside and x = 0.3
    // is outside.
    struct Case
    {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        Vector2 covered;
        Vector2 uncovered;
    };
    const Case cases[] = {
        {"left to right", FillMethod::HORIZONTAL, 0, 0.25f, true, {0.2f, 0.5f}, {0.3f, 0.5f}},
        {"right to left", FillMethod::HORIZONTAL, 1, 0.25f, true, {0.8f, 0.5f}, {0.7f, 0.5f}},
        {"bottom up", FillMethod::VERTICAL, 0, 0.25f, true, {0.5f, 0.2f}, {0.5f, 0.3f}},
        {"top down", FillMethod::VERTICAL, 1, 0.25f, true, {0.5f, 0.8f}, {0.5f, 0.7f}},
        // Around the lower-left corner, clockwise starts along the left edge.
        {"corner clockwise", FillMethod::RADIAL_90, 0, 0.5f, true, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {"corner counter-clockwise", FillMethod::RADIAL_90, 0, 0.5f, false, {0.8f, 0.2f}, {0.2f, 0.8f}},
        {"top-right corner clockwise", FillMethod::RADIAL_90, 2, 0.5f, true, {0.8f, 0.2f}, {0.2f, 0.8f}},
        // Around the bottom edge's middle, clockwise starts at the left.
        {"half turn clockwise", FillMethod::RADIAL_180, 0, 0.5f, true, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"half turn counter-clockwise", FillMethod::RADIAL_180, 0, 0.5f, false, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"half turn from the left", FillMethod::RADIAL_180, 1, 0.5f, true, {0.5f, 0.75f}, {0.5f, 0.25f}},
        // A full turn starts towards the origin side: from the bottom, clockwise goes left first.
        {"full turn clockwise", FillMethod::RADIAL_360, 0, 0.25f, true, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {"full turn counter-clockwise",
         FillMethod::RADIAL_360,
         0,
         0.25f,
         false,
         {0.75f, 0.25f},
         {0.25f, 0.25f}},
        {"full turn from the top", FillMethod::RADIAL_360, 2, 0.25f, true, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {"three quarters", FillMethod::RADIAL_360, 0, 0.75f, true, {0.75f, 0.75f}, {0.75f, 0.25f}},
    };
    // In the last case, three quarters clockwise from the bottom pass through lower left, upper
    // left and upper right, which leaves only the lower right quarter uncovered.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<UiVertex> triangles = Fill(c.method, c.origin, c.amount, c.clockwise);
        EXPECT_TRUE(Covers(triangles, c.covered));
        EXPECT_FALSE(Covers(triangles, c.uncovered));
    }
}

TEST(ImageFillTest, RadialFillsFollowTheRectanglesProportions)
{
    // Half a full turn on a wide rectangle still ends at the middle of the top edge.
    const Rect wide(-100.0f, -25.0f, 200.0f, 50.0f);
    // Clockwise from the bottom edge's middle, half a turn sweeps the left half, x from -100 to 0,
    // so the expected area is 5000.
    const std::vector<UiVertex> triangles = Fill(FillMethod::RADIAL_360, 0, 0.5f, true, wide);
    EXPECT_NEAR(Area(triangles), 0.5f * 200.0f * 50.0f, 1e-2f);
    // One point lies close to the far upper left corner and the other just 10 units past the
    // middle, so a boundary that leaned to either side would be noticed.
    EXPECT_TRUE(Covers(triangles, Vector2(-90.0f, 20.0f)));
    EXPECT_FALSE(Covers(triangles, Vector2(10.0f, 20.0f)));
}

TEST(ImageFillTest, TextureCoordinatesMapTheRectangleOntoTheUvRect)
{
    // Neither rectangle starts at the origin in x and their sizes differ, so a mapping that forgot
    // the offset or the scale would give wrong coordinates.
    const Rect rect(-50.0f, -50.0f, 100.0f, 100.0f);
    const Rect uv(0.5f, 0.0f, 0.5f, 0.5f); // the lower-right quarter of the texture
    std::vector<UiVertex> out;
    ImageFill::Build(
        rect, uv,
        ImageFillSettings{ImageType::FILLED, FillMethod::HORIZONTAL, FillOrigin::ORIGIN_0, 0.5f, true}, out);
    // Without this the checks inside the loop would pass on an empty list.
    ASSERT_FALSE(out.empty());
    float maxX = -1e9f, maxU = -1e9f;
    for (const UiVertex& v : out)
    {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
        // The expected u is the position's share of the full rectangle, mapped into the uv range.
        // The fill cuts the texture off and does not squeeze it into the visible part.
        EXPECT_NEAR(v.uv.x, 0.5f + (v.position.x + 50.0f) / 100.0f * 0.5f, 1e-6f);
        EXPECT_NEAR(v.uv.y, (v.position.y + 50.0f) / 100.0f * 0.5f, 1e-6f);
    }
    // Half of the width ends at -50 + 0.5 * 100 = 0, where u is 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(maxX, 0.0f);
    EXPECT_FLOAT_EQ(maxU, 0.75f);
}

TEST(ImageFillTest, SimpleImagesIgnoreTheFill)
{
    std::vector<UiVertex> out;
    // An amount of 0 would leave a filled image with no area, so the full two triangles show that
    // a simple image does not read it.
    ImageFill::Build(
        UNIT, UNIT,
        ImageFillSettings{ImageType::SIMPLE, FillMethod::HORIZONTAL, FillOrigin::ORIGIN_0, 0.0f, true}, out);
    EXPECT_EQ(out.size(), 6u);
    EXPECT_NEAR(Area(out), 1.0f, 1e-6f);
}

// Gives the component tests below a UI world; the geometry tests above call ImageFill directly and
// need none.
class UiImageTest : public Squad::Testing::UiTestWorld
{
};

TEST_F(UiImageTest, FillAmountIsLimitedToZeroToOne)
{
    UiImage* image = MakeImage("Bar", MakeCanvas("Canvas")->GetGameObject(), Vector2(0.0f), Vector2(100, 20));
    // Pairs of the value set and the value read back. NaN compares false with every number, so it
    // needs its own case next to the infinite one: it has to end at 0, while infinity ends at 1.
    const float cases[][2] = {{0.4f, 0.4f},
                              {1.5f, 1.0f},
                              {-0.5f, 0.0f},
                              {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                              {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases)
    {
        image->SetFillAmount(c[0]);
        EXPECT_EQ(image->FillAmount(), c[1]) << "set to " << c[0];
    }
}

TEST_F(UiImageTest, GeometryIsTheFilledPartOfItsRect)
{
    UiImage* image = MakeImage("Bar", MakeCanvas("Canvas")->GetGameObject(), Vector2(0.0f), Vector2(200, 20));
    image->SetType(ImageType::FILLED);
    image->SetFillMethod(FillMethod::HORIZONTAL);
    // For a horizontal fill this origin is the right edge, so the covered part grows leftwards.
    image->SetFillOrigin(FillOrigin::ORIGIN_1);
    image->SetFillAmount(0.25f); // the right quarter: x from 50 to 100
    std::vector<UiVertex> out;
    // Positions come out in the rectangle's own units around its pivot, not in screen pixels, so
    // the bar spans x from -100 to 100.
    image->BuildGeometry(out);
    EXPECT_NEAR(Area(out), 50.0f * 20.0f, 1e-3f);
    EXPECT_TRUE(Covers(out, Vector2(75.0f, 0.0f)));
    EXPECT_FALSE(Covers(out, Vector2(25.0f, 0.0f)));
}

TEST_F(UiImageTest, PreserveAspectFitsTheSpriteByThePivot)
{
    GameObject* canvas = MakeCanvas("Canvas")->GetGameObject();
    // Twice as wide as high; the ratio of the sprite's sides is what the image has to keep.
    Texture2D wide("Wide", 200, 100);
    struct Case
    {
        Vector2 pivot;
        Vector2 size;
        Rect expected;
    };
    // The sprite is scaled to the largest 2 to 1 size that fits, and the spare space is shared out
    // by the pivot. In 100 by 100 it becomes 100 by 50; in 300 by 100 the height is the limit,
    // giving 200 by 100 with 50 free on each side.
    const Case cases[] = {
        {{0.5f, 0.5f}, {100, 100}, {-50, -25, 100, 50}}, // letterboxed around the centre
        {{0.0f, 0.0f}, {100, 100}, {0, 0, 100, 50}},     // kept at the pivot's side
        {{0.5f, 0.5f}, {300, 100}, {-100, -50, 200, 100}},
    };
    for (const Case& c : cases)
    {
        RectTransform* rect = MakeRect("Icon", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {0, 0}, c.size);
        UiImage* image = rect->GetGameObject()->AddComponent<UiImage>();
        image->SetSprite(&wide);
        // Read before the flag is set, so it also fixes the default: a sprite alone does not
        // change the drawn rectangle.
        EXPECT_EQ(image->DrawRect(), rect->GetRect()) << "not preserving";
        image->SetPreserveAspect(true);
        EXPECT_EQ(image->DrawRect(), c.expected);
    }
}

} // namespace
