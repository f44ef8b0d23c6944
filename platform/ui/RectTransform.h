#pragma once
// The layout of a UI element: a rectangle placed relative to its parent's rectangle by anchors,
// a pivot, an anchored position and a size delta. It sits beside the object's Transform, which
// keeps the rotation and scale; the rect transform writes the local position into it, so world
// positions (screen pixels under an overlay canvas) come out of the Transform as usual.
//
// With the parent's rectangle P (in the parent's local space):
//   anchor box  = P.min + anchorMin * P.size  ..  P.min + anchorMax * P.size
//   size        = anchor box size + sizeDelta
//   local position of the pivot = lerp(anchor box, pivot) + anchoredPosition
//   rectangle (in this element's own space) = (-pivot * size, size)
// An element whose parent has no rect transform lays out against an empty rectangle at the
// parent's origin. The rect transform of a root canvas is driven by the canvas.
//
// The anchored position is what the element keeps when its parent changes size. A local
// position written into the Transform directly (or a re-parent that keeps the world position)
// is read back as a new anchored position; a re-parent that keeps the local position keeps the
// anchored position.

#include "platform/core/MathTypes.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectId.h"

#include <array>

namespace Engine
{

class Canvas;
class GameObject;

class RectTransform final : public Component
{
public:
    enum class Axis : int32_t
    {
        HORIZONTAL = 0,
        VERTICAL = 1,
    };

    void Reflect(Fields& fields) override;

    // The object's rect transform, added when it has none.
    static RectTransform* Require(GameObject& object);

    const Vector2& AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    const Vector2& AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    const Vector2& Pivot() const { return m_pivot; }
    void SetPivot(const Vector2& pivot);
    const Vector2& AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    const Vector2& SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& sizeDelta);
    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this element's own space (the pivot at the origin).
    Rect GetRect() const;
    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // The rect transform of the parent object, or null.
    RectTransform* ParentRectTransform() const;

    // Writes the local positions of this element and every rect transform below it (active or
    // not) from the current layout. Setters do this themselves; the canvas pass does it for
    // every active canvas each frame, which picks up screen size changes and re-parenting.
    void RefreshLayout();
    // Writes the local positions of the rect transforms from the top of this element's chain
    // down to this one, so that its world pose is current.
    void RefreshChain();

protected:
    void OnEnable() override;

private:
    friend class Canvas;
    friend class CanvasSystem;

    Canvas* DrivingCanvas() const;
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRectangle() const;
    void ReadBackTransform() const;
    void WriteLocalPosition(const Rect& parentRect);
    // Lays out this element against the given parent rectangle, then its subtree (active
    // objects only when `activeOnly`).
    void LayoutSubtree(const Rect& parentRect, bool activeOnly);
    static void LayoutChildren(const GameObject& object, const Rect& ownRect, bool activeOnly);
    Rect RefreshChainAndGetRect();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    mutable Vector2 m_anchoredPosition{0.0f, 0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f};

    // What the last write put into the Transform, to tell a foreign write from our own.
    mutable Vector2 m_writtenLocal{0.0f, 0.0f};
    mutable Vector2 m_writtenAnchorReference{0.0f, 0.0f};
    mutable ObjectId m_writtenParent;
    mutable bool m_hasWritten = false;
};

} // namespace Engine
