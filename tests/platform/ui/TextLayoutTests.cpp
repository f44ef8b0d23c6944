// Text measuring and layout with the default font: line breaking (spaces, overlong words,
// newlines, multi-byte characters), the nine alignments, truncation, and the text component's
// preferred size.

#include "UiTestWorld.h"

#include "platform/render/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace Engine;

namespace
{

// Checks how text is split into lines and placed in a box, first on TextLayout itself and then
// through the Text component. Expected widths and heights are mostly taken from the default font's
// own measurements, so the cases do not depend on fixed glyph sizes. The layout tests build into
// the fixture's one m_layout, directly or through Lines(), and then read the lines, their
// positions or the total size from it. Each build replaces the result of the one before.
constexpr float SIZE = 20.0f;

class TextLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test measures with a
        // font that did not load.
        ASSERT_TRUE(m_font.IsLoaded()) << "the default font is needed (fonts-dejavu-core)";
    }

    float Width(std::string_view text) const { return m_font.Measure(text, SIZE).x; }

    // Builds m_layout and returns each line as a copy of its slice of the text; begin and length
    // are byte offsets, not character counts. The layout stays built afterwards, so a test can
    // call this for its effect and read m_layout.
    std::vector<std::string> Lines(std::string_view text, float boxWidth,
                                   HorizontalWrapMode wrap = HorizontalWrapMode::WRAP)
    {
        TextLayoutSettings settings;
        settings.fontSize = SIZE;
        settings.horizontal = wrap;
        // With vertical overflow the box height of 100 cannot drop lines, so only the width
        // decides the result.
        settings.vertical = VerticalWrapMode::OVERFLOW;
        m_layout.Build(m_font, text, settings, Rect(0, 0, boxWidth, 100));
        std::vector<std::string> lines;
        for (const TextLayout::Line& line : m_layout.Lines())
            lines.emplace_back(text.substr(line.begin, line.length));
        return lines;
    }

    const Font& m_font = Font::Default();
    TextLayout m_layout;
};

using Strings = std::vector<std::string>;

TEST_F(TextLayoutTest, LinesBreakAtSpacesNewlinesAndInsideOverlongWords)
{
    // One letter throughout, so that any two words measure the same.
    const float twoWords = Width("aaa aaa");
    // Half a unit to spare keeps two words together; half a unit too little, in the next case,
    // leaves one word per line.
    EXPECT_EQ(Lines("aaa aaa aaa", twoWords + 0.5f), (Strings{"aaa aaa", "aaa"}));
    EXPECT_EQ(Lines("aaa aaa aaa", twoWords - 0.5f), (Strings{"aaa", "aaa", "aaa"}));
    EXPECT_EQ(Lines("aaa   aaa", Width("aaa") + 0.5f), (Strings{"aaa", "aaa"}))
        << "spaces at a break are dropped";
    // There is no space to break at, so the eight letters are cut wherever the box is full: 3 + 3
    // + 2.
    EXPECT_EQ(Lines("mmmmmmmm", Width("mmm") + 0.5f), (Strings{"mmm", "mmm", "mm"}));
    EXPECT_EQ(Lines("a\n\nb", 1000.0f), (Strings{"a", "", "b"}));
    // The same text and width as the second case, so only the wrap mode can make the difference.
    EXPECT_EQ(Lines("aaa aaa aaa", twoWords - 0.5f, HorizontalWrapMode::OVERFLOW), (Strings{"aaa aaa aaa"}));
    EXPECT_EQ(Lines("aaa bbb", 0.0f), (Strings{"aaa bbb"})) << "a box with no width does not wrap";
    // An empty text has no lines at all, unlike the empty line between two newlines above.
    EXPECT_EQ(Lines("", 100.0f), Strings{});
}

TEST_F(TextLayoutTest, BreaksInsideWordsKeepMultiByteCharactersWhole)
{
    const float two = Width("éé");
    // In UTF-8 each é takes two bytes, so a break counted in bytes could cut one in half.
    EXPECT_EQ(Lines("ééé", two + 0.5f), (Strings{"éé", "é"}));
    // Nine bytes but three characters: the line count shows that breaks fall between characters
    // even when none of them fits.
    EXPECT_EQ(Lines("日本語", 1.0f).size(), 3u) << "at least one character per line in a narrow box";
}

TEST_F(TextLayoutTest, LineWidthsComeFromTheFont)
{
    // The returned strings are not needed; the call fills m_layout for the checks below.
    Lines("Hello world\nWi", 1000.0f);
    ASSERT_EQ(m_layout.Lines().size(), 2u);
    EXPECT_FLOAT_EQ(m_layout.Lines()[0].width, Width("Hello world"));
    EXPECT_FLOAT_EQ(m_layout.Lines()[1].width, Width("Wi"));
    // The block is as wide as its widest line, here the first.
    EXPECT_FLOAT_EQ(m_layout.Size().x, Width("Hello world"));
    EXPECT_FLOAT_EQ(m_layout.Size().y, 2.0f * m_font.Metrics(SIZE).lineHeight);
    EXPECT_FLOAT_EQ(m_layout.Size().y, m_font.Measure("Hello world\nWi", SIZE).y)
        << "the font's own measure agrees";
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox)
{
    const Rect box(-100, -50, 200, 100);
    const float lineHeight = m_font.Metrics(SIZE).lineHeight;
    const float wide = Width("wide line");
    const float narrow = Width("ab");
    const float blockHeight = 2.0f * lineHeight;
    // The cast relies on the anchors being numbered row by row from the upper left. For a = 5, a %
    // 3 = 2 gives h = 1 (right) and a / 3 = 1 gives v = 0.5 (middle).
    for (int a = 0; a < 9; ++a)
    {
        SCOPED_TRACE(a);
        TextLayoutSettings settings;
        settings.fontSize = SIZE;
        settings.alignment = static_cast<TextAnchor>(a);
        m_layout.Build(m_font, "wide line\nab", settings, box);
        ASSERT_EQ(m_layout.Lines().size(), 2u);
        const float h = (a % 3) * 0.5f; // left, centre, right
        // The division is between integers and drops the remainder before the multiplication, so v
        // is 0, 0.5 or 1.
        const float v = (a / 3) * 0.5f; // upper, middle, lower
        // y grows upwards, so the block hangs down from the box's top edge at 50. With v = 1 it is
        // lowered by all the free height and its bottom meets the box's bottom at -50.
        const float top = box.YMax() - (box.height - blockHeight) * v;
        EXPECT_NEAR(m_layout.Lines()[0].topLeft.x, box.x + (box.width - wide) * h, 1e-3f);
        // Each line is aligned by its own width, not by the width of the block.
        EXPECT_NEAR(m_layout.Lines()[1].topLeft.x, box.x + (box.width - narrow) * h, 1e-3f);
        EXPECT_NEAR(m_layout.Lines()[0].topLeft.y, top, 1e-3f);
        EXPECT_NEAR(m_layout.Lines()[1].topLeft.y, top - lineHeight, 1e-3f);
    }
}

TEST_F(TextLayoutTest, TruncationKeepsOnlyLinesThatFit)
{
    const float lineHeight = m_font.Metrics(SIZE).lineHeight;
    struct Case
    {
        float boxHeight;
        VerticalWrapMode mode;
        size_t lines;
    };
    // A line counts only when it fits whole: 2.5 line heights hold two, and a box of exactly two
    // still keeps both. Half a line height holds none, unless overflow is allowed.
    const Case cases[] = {
        {2.5f * lineHeight, VerticalWrapMode::TRUNCATE, 2},
        {2.0f * lineHeight, VerticalWrapMode::TRUNCATE, 2},
        {0.5f * lineHeight, VerticalWrapMode::TRUNCATE, 0},
        {0.5f * lineHeight, VerticalWrapMode::OVERFLOW, 3},
    };
    for (const Case& c : cases)
    {
        TextLayoutSettings settings;
        settings.fontSize = SIZE;
        settings.vertical = c.mode;
        m_layout.Build(m_font, "one\ntwo\nthree", settings, Rect(0, 0, 500, c.boxHeight));
        EXPECT_EQ(m_layout.Lines().size(), c.lines) << "box height " << c.boxHeight;
        EXPECT_FLOAT_EQ(m_layout.Size().y, 3.0f * lineHeight) << "the size counts every line";
    }
}

class TextTest : public Squad::Testing::UiTestWorld
{
};

TEST_F(TextTest, PreferredSizeAndLayoutFollowTheTextAndTheRect)
{
    const Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded());
    // Both anchors are the same point, so the size delta is the rectangle's size, and 1000 units
    // leave the label on one line.
    RectTransform* rect = MakeRect("Label", MakeCanvas("Canvas")->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 0}, {1000, 200});
    Text* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText("coins 1200 collected");
    const float lineHeight = font.Metrics(30.0f).lineHeight;

    EXPECT_FLOAT_EQ(text->PreferredWidth(), font.Measure("coins 1200 collected", 30.0f).x);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), lineHeight);
    EXPECT_EQ(text->Layout().Lines().size(), 1u);

    // Room for "coins 1200" and one unit more, so "collected" moves to a second line. Only the
    // rect changes here, and the text component has to notice it.
    rect->SetSizeDelta(Vector2(font.Measure("coins 1200", 30.0f).x + 1.0f, 200));
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 2.0f * lineHeight) << "wraps at the new width";
    EXPECT_EQ(text->Layout().Lines().size(), 2u) << "the cached layout follows the rect";

    text->SetText("1");
    EXPECT_EQ(text->Layout().Lines().size(), 1u) << "and the text";
    // A negative size is stored as 0.
    text->SetFontSize(-4);
    EXPECT_EQ(text->FontSize(), 0);
}

} // namespace
