/*
 * Turns a layout rectangle, a sprite and fill settings into triangles. The rectangle is first
 * shrunk to the sprite's proportions when that is asked for, and ImageFill then builds the
 * geometry from it. Render does this for the rectangle its caller passes and adds the result to
 * the batch, while BuildGeometry uses the element's own RectTransform.
 */
#include "platform/ui/UiImage.h"

#include "platform/core/Mathf.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatch.h"

namespace Engine
{

void UiImage::Reflect(Fields& fields)
{
    Graphic::Reflect(fields);
    fields.Field("m_sprite", m_sprite);
    fields.Field("m_uvRect", m_uvRect);
    fields.Field("m_type", m_type);
    fields.Field("m_fillMethod", m_fillMethod);
    fields.Field("m_fillOrigin", m_fillOrigin);
    // The amount goes through a local so that a value read from data gets the same [0, 1] limit as
    // one set by a call.
    float amount = m_fillAmount;
    fields.Field("m_fillAmount", amount);
    fields.Field("m_fillClockwise", m_fillClockwise);
    fields.Field("m_preserveAspect", m_preserveAspect);
    if (fields.IsReading())
        SetFillAmount(amount);
}

void UiImage::SetFillAmount(float amount)
{
    // NaN fails the comparison and so takes the 0 branch.
    m_fillAmount = amount > 0.0f ? Mathf::Min(amount, 1.0f) : 0.0f;
}

Rect UiImage::DrawRect() const
{
    const RectTransform* rectTransform = GetRectTransform();
    return rectTransform ? FitSprite(rectTransform->GetRect()) : Rect();
}

Rect UiImage::FitSprite(const Rect& layoutRect) const
{
    Rect rect = layoutRect;
    const Texture2D* sprite = m_sprite.Get();
    if (!m_preserveAspect || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0 || rect.width <= 0.0f ||
        rect.height <= 0.0f)
        return rect;
    // The size of the uv part counts, not that of the whole texture: 200x100 with a uv width of
    // 0.5 gives 100 / 100 = 1. EPSILON keeps a zero uv height from dividing by zero.
    const float spriteAspect =
        (static_cast<float>(sprite->Width()) * m_uvRect.width) /
        Mathf::Max(static_cast<float>(sprite->Height()) * m_uvRect.height, Mathf::EPSILON);
    const RectTransform* rectTransform = GetRectTransform();
    const Vector2 pivot = rectTransform ? rectTransform->Pivot() : Vector2(0.5f);
    // A 300x100 rectangle at aspect 2 is too wide: it becomes 200 wide, and with pivot.x 0.5 its x
    // moves by 50.
    if (rect.width / rect.height > spriteAspect)
    {
        const float width = rect.height * spriteAspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    else
    {
        const float height = rect.width / spriteAspect;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    }
    return rect;
}

void UiImage::BuildGeometry(std::vector<UiVertex>& out) const
{
    ImageFill::Build(DrawRect(), m_uvRect, FillSettings(), out);
}

void UiImage::Render(UiBatch& batch, float groupAlpha, const Rect& rect)
{
    m_geometry.clear();
    ImageFill::Build(FitSprite(rect), m_uvRect, FillSettings(), m_geometry);
    batch.AddTriangles(m_geometry, GetTransform()->LocalToWorldMatrix(), DrawColor(groupAlpha),
                       m_sprite.Get());
}

ImageFillSettings UiImage::FillSettings() const
{
    return ImageFillSettings{m_type, m_fillMethod, m_fillOrigin, m_fillAmount, m_fillClockwise};
}

} // namespace Engine
