#include "support/TestWorld.h"

#include "platform/render/Font.h"
#include "platform/render/NullRenderer.h"

#include <string>

using namespace Engine;

namespace
{
class FontTest : public Squad::Testing::TestWorld
{
};

TEST_F(FontTest, MeasuresLinesAndScalesWithSize)
{
    const Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded()) << "fonts-dejavu-core is missing";
    const Font::LineMetrics metrics = font.Metrics(20.0f);
    EXPECT_GT(metrics.ascent, 0.0f);
    EXPECT_GT(metrics.descent, 0.0f);
    EXPECT_GE(metrics.lineHeight, metrics.ascent + metrics.descent);

    EXPECT_EQ(font.Measure("", 20.0f), Vector2(0.0f));
    const Vector2 one = font.Measure("Squad", 20.0f);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_FLOAT_EQ(one.y, metrics.lineHeight);
    EXPECT_NEAR(font.Measure("Squad", 40.0f).x, 2.0f * one.x, 1e-3f);
    EXPECT_GT(font.Measure("Squad!", 20.0f).x, one.x);
    // Lines: as wide as the widest, one line height each.
    const Vector2 two = font.Measure("Squad\nof five soldiers", 20.0f);
    EXPECT_FLOAT_EQ(two.x, font.Measure("of five soldiers", 20.0f).x);
    EXPECT_FLOAT_EQ(two.y, 2.0f * metrics.lineHeight);
    // Bad bytes and unknown characters still take room; zero and negative sizes take none.
    EXPECT_GT(font.Measure("\xFF", 20.0f).x, 0.0f);
    EXPECT_EQ(font.Measure("Squad", -5.0f).x, 0.0f);
}

TEST_F(FontTest, GlyphQuadsStartBelowTheTopLeftCorner)
{
    const Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded());
    std::vector<Font::GlyphQuad> quads;
    EXPECT_EQ(font.LayoutGlyphs("a b\tc", Vector2(100.0f, 500.0f), 32.0f, quads), 3u); // spaces draw nothing
    const float baseline = 500.0f - font.Metrics(32.0f).ascent;
    for (const Font::GlyphQuad& q : quads)
    {
        EXPECT_GE(q.min.x, 100.0f);
        EXPECT_LE(q.max.y, 500.0f + 1e-3f);
        EXPECT_NEAR(q.min.y, baseline, 2.0f); // a, b and c sit on the baseline
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
    }
    EXPECT_LT(quads[0].max.x, quads[1].min.x);
    ASSERT_NE(font.Atlas(), nullptr);
    EXPECT_EQ(font.Atlas()->Format(), TextureFormat::ALPHA8);
    // A character outside the atlas is drawn as the replacement glyph.
    quads.clear();
    EXPECT_EQ(font.LayoutGlyphs("\xE4\xB8\xAD", Vector2(0.0f), 32.0f, quads), 1u);
}

TEST_F(FontTest, AMissingFontIsReportedAndStillMeasures)
{
    std::string error;
    std::unique_ptr<Font> font = Font::Load("/nonexistent/font.ttf", error);
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->IsLoaded());
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FLOAT_EQ(font->Measure("abcd", 10.0f).x, 20.0f);
    EXPECT_EQ(font->Atlas(), nullptr);
    std::vector<Font::GlyphQuad> quads;
    EXPECT_EQ(font->LayoutGlyphs("abcd", Vector2(0.0f), 10.0f, quads), 0u);

    // Renderers measure with the font they are given, and text draws are recorded headless.
    NullRenderer renderer;
    renderer.SetFont(font.get());
    EXPECT_FLOAT_EQ(renderer.MeasureText("ab", 10.0f).x, 10.0f);
    renderer.BeginFrame();
    renderer.DrawText("Hostages 2/5", Vector2(1.0f, 2.0f), 18.0f, Color::WHITE);
    ASSERT_EQ(renderer.Texts().size(), 1u);
    EXPECT_EQ(renderer.Texts()[0].text, "Hostages 2/5");
}

} // namespace
