#pragma once
// Lays a UTF-8 text out in a box: lines (from '\n', and with WRAP from breaking at spaces, or
// inside a word wider than the box), each line's width from the font, and each line's top-left
// corner placed by the 9-way alignment. Lines are lineHeight x lineSpacing apart; with
// TRUNCATE only the lines that fit the box's height entirely are kept (possibly none). A box
// with no width does not wrap. Spaces at a wrap are dropped.
//
// Positions are in the box's space with y up (the box's top edge is its YMax).

#include "platform/core/MathTypes.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiTypes.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine
{

class Font;

struct TextLayoutSettings
{
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    HorizontalWrapMode horizontal = HorizontalWrapMode::WRAP;
    VerticalWrapMode vertical = VerticalWrapMode::TRUNCATE;
    float lineSpacing = 1.0f;
};

class TextLayout
{
public:
    struct Line
    {
        size_t begin;  // byte offset into the text
        size_t length; // bytes
        float width;
        Vector2 topLeft;
    };

    void Build(const Font& font, std::string_view text, const TextLayoutSettings& settings, const Rect& box);

    const std::vector<Line>& Lines() const { return m_lines; }
    // The laid-out block: its widest line and the height of its lines (all of them, before
    // truncation).
    Vector2 Size() const { return m_size; }
    float LineAdvance() const { return m_lineAdvance; }

private:
    void BreakParagraph(const Font& font, std::string_view text, size_t begin, size_t end, float wrapWidth,
                        float fontSize);
    void AddLine(const Font& font, std::string_view text, size_t begin, size_t end, float fontSize);
    static size_t FittingPrefix(const Font& font, std::string_view text, size_t begin, size_t end,
                                float width, float fontSize);

    std::vector<Line> m_lines;
    Vector2 m_size{0.0f, 0.0f};
    float m_lineAdvance = 0.0f;
};

} // namespace Engine
