/*
 * Breaks a string into lines and places them in a box. Build splits at newlines, hands each
 * paragraph to BreakParagraph, and then measures, truncates and aligns the collected lines.
 * AddLine is where lines are appended, and FittingPrefix cuts words that are too wide. Lines hold
 * byte offsets, not characters, so they are meaningful only with the same text that was passed to
 * Build.
 */
#include "platform/ui/TextLayout.h"

#include "platform/core/Utf8.h"
#include "platform/render/Font.h"

#include <algorithm>

namespace Engine
{

namespace
{
constexpr float FIT_TOLERANCE = 1e-3f; // pixels: rounding must not push a fitting word to the next line

// Tabs and other whitespace do not count, so lines neither break nor get trimmed at them.
bool IsSpace(char c)
{
    return c == ' ';
}
} // namespace

void TextLayout::Build(const Font& font, std::string_view text, const TextLayoutSettings& settings,
                       const Rect& box)
{
    m_lines.clear();
    m_size = Vector2(0.0f);
    const float fontSize = std::max(settings.fontSize, 0.0f);
    // Set before the empty-text return, so the advance is valid even when there are no lines.
    m_lineAdvance = font.Metrics(fontSize).lineHeight * settings.lineSpacing;
    if (text.empty())
        return;

    const bool wraps = settings.horizontal == HorizontalWrapMode::WRAP && box.width > 0.0f;
    const float wrapWidth = wraps ? box.width : 0.0f;
    size_t begin = 0;
    // A trailing newline yields a final empty line: "a\n" gives two lines.
    while (true)
    {
        const size_t newline = text.find('\n', begin);
        const size_t end = newline == std::string_view::npos ? text.size() : newline;
        BreakParagraph(font, text, begin, end, wrapWidth, fontSize);
        if (newline == std::string_view::npos)
            break;
        begin = newline + 1;
    }

    for (const Line& line : m_lines)
        m_size.x = std::max(m_size.x, line.width);
    // Taken before truncation, so the reported size is what the whole text needs.
    m_size.y = static_cast<float>(m_lines.size()) * m_lineAdvance;

    // The check on the advance also prevents a division by zero. A height of 50 with an advance of
    // 16 keeps 3 lines.
    if (settings.vertical == VerticalWrapMode::TRUNCATE && m_lineAdvance > 0.0f)
    {
        const auto fitting =
            static_cast<size_t>(std::max(0.0f, (box.height + FIT_TOLERANCE) / m_lineAdvance));
        if (fitting < m_lines.size())
            m_lines.resize(fitting);
    }

    // The enum value is read as row * 3 + column: 5 gives column 2 and row 1, so factors 1.0
    // (right) and 0.5 (middle).
    const int alignment = static_cast<int>(settings.alignment);
    const float horizontal = static_cast<float>(alignment % 3) * 0.5f; // left, centre, right
    const float vertical = static_cast<float>(alignment / 3) * 0.5f;   // upper, middle, lower
    const float blockHeight = static_cast<float>(m_lines.size()) * m_lineAdvance;
    // Uses the height of the lines that were kept. A box 100 high with a 40 high block, centred,
    // starts 30 below the top edge.
    const float top = box.YMax() - (box.height - blockHeight) * vertical;
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        Line& line = m_lines[i];
        line.topLeft = Vector2(box.x + (box.width - line.width) * horizontal,
                               top - static_cast<float>(i) * m_lineAdvance);
    }
}

void TextLayout::BreakParagraph(const Font& font, std::string_view text, size_t begin, size_t end,
                                float wrapWidth, float fontSize)
{
    // An empty paragraph still adds a line, which keeps blank lines visible.
    if (wrapWidth <= 0.0f || begin == end)
    {
        AddLine(font, text, begin, end, fontSize);
        return;
    }
    size_t lineStart = begin;
    while (lineStart < end)
    {
        // Take whole words while the line fits.
        size_t fitted = lineStart;
        size_t scan = lineStart;
        while (scan < end)
        {
            // Each step takes the spaces before a word together with the word. If 5 equal-width
            // characters fit, "aa bb cc" becomes "aa bb" and "cc".
            size_t wordEnd = scan;
            while (wordEnd < end && IsSpace(text[wordEnd]))
                ++wordEnd;
            while (wordEnd < end && !IsSpace(text[wordEnd]))
                ++wordEnd;
            const float width = font.Measure(text.substr(lineStart, wordEnd - lineStart), fontSize).x;
            if (width > wrapWidth + FIT_TOLERANCE)
                break;
            fitted = wordEnd;
            scan = wordEnd;
        }
        if (fitted == lineStart)
            fitted =
                FittingPrefix(font, text, lineStart, end, wrapWidth, fontSize); // a word wider than the box
        AddLine(font, text, lineStart, fitted, fontSize);
        lineStart = fitted;
        // Skipped after a break only, so spaces that open a paragraph stay.
        while (lineStart < end && IsSpace(text[lineStart]))
            ++lineStart;
    }
}

void TextLayout::AddLine(const Font& font, std::string_view text, size_t begin, size_t end, float fontSize)
{
    // Trimmed before measuring, so trailing spaces do not shift centred or right-aligned lines. A
    // space byte never occurs inside a multi-byte UTF-8 character.
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    const float width = font.Measure(text.substr(begin, end - begin), fontSize).x;
    m_lines.push_back(Line{begin, end - begin, width, Vector2(0.0f)});
}

size_t TextLayout::FittingPrefix(const Font& font, std::string_view text, size_t begin, size_t end,
                                 float width, float fontSize)
{
    // At least one character per line, so that a narrow box still makes progress.
    size_t index = begin;
    // The view is cut at the paragraph's end but starts at 0, so indices remain offsets into the
    // whole text.
    Utf8::Next(text.substr(0, end), index);
    size_t fitted = index;
    while (index < end)
    {
        size_t next = index;
        Utf8::Next(text.substr(0, end), next);
        if (font.Measure(text.substr(begin, next - begin), fontSize).x > width + FIT_TOLERANCE)
            break;
        fitted = index = next;
    }
    return fitted;
}

} // namespace Engine
