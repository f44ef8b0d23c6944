/*
 * Draws a string inside a UI element by way of a cached TextLayout. The setters and Reflect only
 * store values and mark the layout dirty; LayoutIn rebuilds it on the next request if it is dirty
 * or the rectangle differs. Render then sends one batch entry per laid-out line. The
 * preferred-size methods build a temporary layout instead, so measuring leaves the cache alone.
 */
#include "platform/ui/Text.h"

#include "platform/render/Font.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatch.h"

#include <cmath>
#include <string_view>

namespace Engine
{

void Text::Reflect(Fields& fields)
{
    Graphic::Reflect(fields);
    fields.Field("m_text", m_text);
    // Size and spacing go through locals so that loaded values pass the same clamping as the
    // setters apply.
    int32_t size = m_fontSize;
    fields.Field("m_fontSize", size);
    fields.Field("m_alignment", m_alignment);
    fields.Field("m_horizontalOverflow", m_horizontalOverflow);
    fields.Field("m_verticalOverflow", m_verticalOverflow);
    float spacing = m_lineSpacing;
    fields.Field("m_lineSpacing", spacing);
    if (fields.IsReading())
    {
        SetFontSize(size);
        SetLineSpacing(spacing);
        // The text, alignment and overflow modes were written straight into the members, past
        // their setters.
        m_layoutDirty = true;
    }
}

void Text::SetText(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_layoutDirty = true;
}

void Text::SetFontSize(int32_t size)
{
    m_fontSize = size > 0 ? size : 0;
    m_layoutDirty = true;
}

void Text::SetAlignment(TextAnchor alignment)
{
    m_alignment = alignment;
    m_layoutDirty = true;
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    m_horizontalOverflow = mode;
    m_layoutDirty = true;
}

void Text::SetVerticalOverflow(VerticalWrapMode mode)
{
    m_verticalOverflow = mode;
    m_layoutDirty = true;
}

void Text::SetLineSpacing(float spacing)
{
    // NaN or infinity would spread into every line position, so it falls back to normal spacing.
    m_lineSpacing = std::isfinite(spacing) ? spacing : 1.0f;
    m_layoutDirty = true;
}

// The empty box does no harm: nothing wraps, and the size is taken before lines are truncated.
float Text::PreferredWidth() const
{
    TextLayoutSettings settings = Settings();
    settings.horizontal = HorizontalWrapMode::OVERFLOW;
    TextLayout layout;
    layout.Build(GetFont(), m_text, settings, Rect());
    return layout.Size().x;
}

float Text::PreferredHeight() const
{
    TextLayoutSettings settings = Settings();
    settings.vertical = VerticalWrapMode::OVERFLOW;
    TextLayout layout;
    layout.Build(GetFont(), m_text, settings, CurrentRect());
    return layout.Size().y;
}

const TextLayout& Text::Layout()
{
    return LayoutIn(CurrentRect());
}

// Both tests are needed: a resize changes the rectangle without setting the dirty flag.
const TextLayout& Text::LayoutIn(const Rect& rect)
{
    if (m_layoutDirty || !(rect == m_layoutRect))
    {
        m_layout.Build(GetFont(), m_text, Settings(), rect);
        m_layoutRect = rect;
        m_layoutDirty = false;
    }
    return m_layout;
}

const Font& Text::GetFont()
{
    return Font::Default();
}

void Text::Render(UiBatch& batch, float groupAlpha, const Rect& rect)
{
    if (m_text.empty() || m_fontSize <= 0)
        return;
    const TextLayout& layout = LayoutIn(rect);
    const Transform& transform = *GetTransform();
    const Matrix4x4 toScreen = transform.LocalToWorldMatrix();
    // Size 14 under a vertical scale of 2 gives 28 pixels; the absolute value keeps a mirrored
    // element's size positive.
    const float pixelSize = static_cast<float>(m_fontSize) * std::abs(transform.LossyScale().y);
    const Color color = DrawColor(groupAlpha);
    const std::string_view text = m_text;
    for (const TextLayout::Line& line : layout.Lines())
    {
        // Only the line's starting corner goes through the matrix.
        const Vector4 topLeft = toScreen * Vector4(line.topLeft.x, line.topLeft.y, 0.0f, 1.0f);
        batch.AddText(text.substr(line.begin, line.length), Vector2(topLeft.x, topLeft.y), pixelSize, color);
    }
}

TextLayoutSettings Text::Settings() const
{
    return TextLayoutSettings{static_cast<float>(m_fontSize), m_alignment, m_horizontalOverflow,
                              m_verticalOverflow, m_lineSpacing};
}

Rect Text::CurrentRect() const
{
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect() : Rect();
}

} // namespace Engine
