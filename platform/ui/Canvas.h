#pragma once
// The root of a UI tree. A root canvas (one with no canvas above it) covers the screen: it
// drives its own rect transform to the screen size in canvas units (pixels divided by the
// scale factor), centred on the screen, and scales its Transform by the scale factor, so that
// world positions below it are screen pixels (origin at the lower left, y up).
//
// Canvases draw over the 3D scene by increasing sort order (equal orders in creation order);
// pointer events go to the topmost one first. A canvas nested in another is part of it, unless
// it overrides sorting, in which case it draws (and is hit) by its own sort order. A disabled
// canvas draws nothing and receives no pointer events.

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiTypes.h"

namespace Engine
{

class RectTransform;

class Canvas : public Behaviour
{
public:
    void Reflect(Fields& fields) override;

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    int32_t SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int32_t order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }

    // The scale from canvas units to pixels: the canvas scaler's on this object when it has an
    // enabled one, otherwise the canvas's own (a nested canvas uses its root's).
    float ScaleFactor() const;
    void SetScaleFactor(float scale);

    bool IsRootCanvas() const;
    // This canvas, or the top-most enabled canvas above it.
    Canvas* RootCanvas();
    // Whether this canvas is drawn and hit on its own (a root, or nested with override sorting).
    bool IsSortingRoot() const { return m_overrideSorting || IsRootCanvas(); }
    // The screen in pixels, and in canvas units (what the root's rectangle measures).
    static Vector2 ScreenPixelSize();
    Vector2 CanvasSize() const;

    RectTransform* GetRectTransform() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;

    // Root canvases: sets the rect transform's anchors, pivot, size and anchored position from
    // the screen, then the Transform's world pose and scale.
    void DriveRootRect();
    void DriveRoot();

    RenderMode m_renderMode = RenderMode::SCREEN_SPACE_OVERLAY;
    int32_t m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
};

} // namespace Engine
