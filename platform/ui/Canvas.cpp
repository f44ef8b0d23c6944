/*
 * Fits a root canvas to the screen and answers scale and size questions for root and nested
 * canvases alike. DriveRoot sets the rect transform's values first, then the world position,
 * rotation and scale, all from the current screen size and ScaleFactor. Nested canvases hand the
 * scale question to their root, so one tree shares one scale. Enabling and disabling add the
 * canvas to and remove it from CanvasSystem, which lays out and draws the listed ones.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Quat.h"
#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiErrors.h"

#include <cmath>
#include <string>

namespace Engine
{

void Canvas::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_renderMode", m_renderMode);
    fields.Field("m_sortingOrder", m_sortingOrder);
    fields.Field("m_overrideSorting", m_overrideSorting);
    float scale = m_scaleFactor;
    fields.Field("m_scaleFactor", scale);
    // A value that was read goes through the setter, so a zero, negative or non-finite scale is
    // logged and the previous one stays.
    if (fields.IsReading())
        SetScaleFactor(scale);
}

float Canvas::ScaleFactor() const
{
    const Transform* parent = GetTransform()->Parent();
    // The search starts at the parent because this object's own canvas would otherwise be found.
    // The recursion ends at the top-most canvas, which has none above it.
    if (Canvas* above = parent ? parent->GetGameObject()->GetComponentInParent<Canvas>() : nullptr)
        return above->RootCanvas()->ScaleFactor();
    const CanvasScaler* scaler = GetGameObject()->GetComponent<CanvasScaler>();
    if (scaler && scaler->Enabled())
        return scaler->ScaleFactorFor(ScreenPixelSize());
    return m_scaleFactor;
}

void Canvas::SetScaleFactor(float scale)
{
    if (!(scale > 0.0f) || !std::isfinite(scale))
    {
        LogUiError(*this, "Canvas",
                   "the scale factor must be a positive number, not " + std::to_string(scale));
        return;
    }
    m_scaleFactor = scale;
}

bool Canvas::IsRootCanvas() const
{
    const Transform* parent = GetTransform()->Parent();
    return !parent || !parent->GetGameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    // Goes on to the top of the hierarchy instead of stopping at the first canvas, so the last one
    // found is the root.
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (Canvas* above = t->GetGameObject()->GetComponent<Canvas>())
            root = above;
    return root;
}

Vector2 Canvas::ScreenPixelSize()
{
    return Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

Vector2 Canvas::CanvasSize() const
{
    if (!IsRootCanvas())
    {
        const Rect r = GetRectTransform()->GetRect();
        return Vector2(r.width, r.height);
    }
    // A 1600 x 1200 screen at scale 2 measures 800 x 600 canvas units.
    return ScreenPixelSize() / ScaleFactor();
}

RectTransform* Canvas::GetRectTransform() const
{
    return GetGameObject()->GetComponent<RectTransform>();
}

void Canvas::Awake()
{
    RectTransform::Require(*GetGameObject());
}

void Canvas::OnEnable()
{
    CanvasSystem::Get().AddCanvas(this);
}

void Canvas::OnDisable()
{
    CanvasSystem::Get().RemoveCanvas(this);
}

void Canvas::DriveRootRect()
{
    RectTransform* rect = GetRectTransform();
    if (!rect)
        return;
    rect->m_anchorMin = Vector2(0.0f);
    rect->m_anchorMax = Vector2(0.0f);
    rect->m_pivot = Vector2(0.5f);
    rect->m_anchoredPosition = Vector2(0.0f);
    // With both anchors at one point there is no stretch, so the size delta is the full canvas
    // size.
    rect->m_sizeDelta = CanvasSize();
}

void Canvas::DriveRoot()
{
    DriveRootRect();
    Transform& t = *GetTransform();
    const float scale = ScaleFactor();
    const Vector2 screen = ScreenPixelSize();
    const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    // Written only when different, so that a steady canvas does not bump transform versions.
    if (t.Position() != centre)
        t.SetPosition(centre);
    if (t.Rotation() != Quat::IDENTITY)
        t.SetRotation(Quat::IDENTITY);
    const Transform* parent = t.Parent();
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
    Vector3 local(scale);
    // Divides out the parent's scale so that the world scale comes out as the canvas scale: 2
    // under a parent scaled by 4 gives 0.5. A parent axis near zero is left out, as dividing by it
    // would blow up.
    for (int i = 0; i < 3; ++i)
        local[i] = std::abs(parentScale[i]) > 1e-6f ? scale / parentScale[i] : scale;
    if (t.LocalScale() != local)
        t.SetLocalScale(local);
}

} // namespace Engine
