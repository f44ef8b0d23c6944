/*
 * Combines a graphic's own colour with its tint and the group alpha, and looks up its rect
 * transform and canvas through the owning object at each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine
{

void Graphic::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    // The tint is not listed, so it does not pass through Fields here.
    fields.Field("m_color", m_color);
    fields.Field("m_raycastTarget", m_raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const
{
    Color c = m_color * m_tint;
    c.a *= groupAlpha;
    return c;
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetGameObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const
{
    return GetGameObject()->GetComponentInParent<Canvas>();
}

void Graphic::Awake()
{
    RectTransform::Require(*GetGameObject());
}

} // namespace Engine
