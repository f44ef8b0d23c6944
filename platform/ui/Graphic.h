#pragma once
// Something a canvas draws: a colour, whether pointers hit it, and a tint that a button's
// transition sets (the drawn colour is colour x tint, with the canvas groups' alpha multiplied
// into its alpha). Pointers hit a graphic anywhere inside its rectangle, whatever its alpha,
// so an invisible graphic can catch touches. A graphic's object always has a rect transform
// (one is added when it is missing).

#include "platform/core/Color.h"
#include "platform/render/Rect.h"
#include "platform/scene/Behaviour.h"

namespace Engine
{

class Canvas;
class RectTransform;
class UiBatch;

class Graphic : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    const Color& Tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }

    // colour x tint, with the alpha also multiplied by `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* GetCanvas() const;

    // Adds the graphic's geometry to the canvas pass; `rect` is its rect transform's current
    // rectangle (the pass computes it on the way down the tree).
    virtual void Render(UiBatch& batch, float groupAlpha, const Rect& rect) = 0;

protected:
    void Awake() override;

private:
    Color m_color = Color::WHITE;
    Color m_tint = Color::WHITE;
    bool m_raycastTarget = true;
};

} // namespace Engine
