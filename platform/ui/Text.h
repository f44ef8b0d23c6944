#pragma once
// A UI text: a UTF-8 string drawn in the graphic's colour with the default font (DejaVu Sans),
// at a size in canvas units, laid out in the element's rectangle (see TextLayout). Measuring
// works headless. The layout is cached and redone only when the text, its settings or the
// rectangle change.
//
// Text is drawn upright: the element's rotation moves where the lines start but does not turn
// the glyphs.

#include "platform/render/Rect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTypes.h"

#include <string>

namespace Engine
{

class Font;

class Text : public Graphic
{
public:
    void Reflect(Fields& fields) override;

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    int32_t FontSize() const { return m_fontSize; }
    void SetFontSize(int32_t size); // negative sizes count as 0
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);

    // The width the text needs without wrapping (its widest line), and the height it needs
    // when wrapped to the element's current width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    // The layout in the element's current rectangle.
    const TextLayout& Layout();

    static const Font& GetFont();

    void Render(UiBatch& batch, float groupAlpha, const Rect& rect) override;

private:
    const TextLayout& LayoutIn(const Rect& rect);
    TextLayoutSettings Settings() const;
    Rect CurrentRect() const;

    std::string m_text;
    int32_t m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UPPER_LEFT;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::WRAP;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::TRUNCATE;
    float m_lineSpacing = 1.0f;

    TextLayout m_layout;
    Rect m_layoutRect;
    bool m_layoutDirty = true;
};

} // namespace Engine
