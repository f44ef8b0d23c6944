/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position in
 * the Transform. Sizes come down from a root canvas, or from an empty rectangle where the parent
 * has no rect transform: GetRect climbs to that top and computes on the way back, LayoutSubtree
 * walks down from an element, and RefreshChainAndGetRect writes the chain from its top to one
 * element. WriteLocalPosition remembers what it wrote, so that ReadBackTransform can detect moves
 * made elsewhere; setters read back before they change a field.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace Engine
{

void RectTransform::Reflect(Fields& fields)
{
    Component::Reflect(fields);
    fields.Field("m_anchorMin", m_anchorMin);
    fields.Field("m_anchorMax", m_anchorMax);
    fields.Field("m_pivot", m_pivot);
    fields.Field("m_anchoredPosition", m_anchoredPosition);
    fields.Field("m_sizeDelta", m_sizeDelta);
    if (fields.IsReading())
        m_hasWritten = false; // authored values win over whatever the Transform holds
}

RectTransform* RectTransform::Require(GameObject& object)
{
    if (RectTransform* existing = object.GetComponent<RectTransform>())
        return existing;
    return object.AddComponent<RectTransform>();
}

const Vector2& RectTransform::AnchoredPosition() const
{
    ReadBackTransform();
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMin(const Vector2& anchor)
{
    // Done with the old anchors: after a re-parent the offset is measured through AnchorReference,
    // which depends on them.
    ReadBackTransform();
    m_anchorMin = anchor;
    RefreshLayout();
}

void RectTransform::SetAnchorMax(const Vector2& anchor)
{
    ReadBackTransform();
    m_anchorMax = anchor;
    RefreshLayout();
}

void RectTransform::SetPivot(const Vector2& pivot)
{
    ReadBackTransform();
    m_pivot = pivot;
    RefreshLayout();
}

void RectTransform::SetAnchoredPosition(const Vector2& position)
{
    // Must come before the assignment. Otherwise the read-back inside WriteLocalPosition could
    // take a foreign move as the anchored position and discard the value set here.
    ReadBackTransform();
    m_anchoredPosition = position;
    RefreshLayout();
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta)
{
    ReadBackTransform();
    m_sizeDelta = sizeDelta;
    RefreshLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = axis == Axis::HORIZONTAL ? 0 : 1;
    const Rect parent = ParentRectangle();
    const float parentSize = i == 0 ? parent.width : parent.height;
    Vector2 sizeDelta = m_sizeDelta;
    // With a parent 400 wide and anchors 0.25 to 0.75 the anchor box is 200, so a size of 300
    // needs a size delta of 100.
    sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

Rect RectTransform::GetRect() const
{
    // Must precede RectIn, which reads the size delta that the canvas sets.
    if (Canvas* canvas = DrivingCanvas())
        canvas->DriveRootRect();
    return RectIn(ParentRectangle());
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const
{
    const Rect r = GetRect();
    corners = {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.YMax(), 0.0f), Vector3(r.XMax(), r.YMax(), 0.0f),
               Vector3(r.XMax(), r.y, 0.0f)};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const
{
    // Layout queries refresh the chain first, so the world pose matches the rect right away.
    const Rect r = const_cast<RectTransform*>(this)->RefreshChainAndGetRect();
    const Transform& t = *GetTransform();
    corners = {t.TransformPoint(Vector3(r.x, r.y, 0.0f)), t.TransformPoint(Vector3(r.x, r.YMax(), 0.0f)),
               t.TransformPoint(Vector3(r.XMax(), r.YMax(), 0.0f)),
               t.TransformPoint(Vector3(r.XMax(), r.y, 0.0f))};
}

RectTransform* RectTransform::ParentRectTransform() const
{
    const Transform* parent = GetTransform()->Parent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::RefreshLayout()
{
    if (Canvas* canvas = DrivingCanvas())
        canvas->DriveRoot();
    // Ancestors contribute their rectangles but do not go through WriteLocalPosition here;
    // RefreshChain is the call that does that.
    LayoutSubtree(ParentRectangle(), false);
}

void RectTransform::RefreshChain()
{
    RefreshChainAndGetRect();
}

void RectTransform::OnEnable()
{
    RefreshChain();
}

Canvas* RectTransform::DrivingCanvas() const
{
    Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    // A nested canvas yields null, so its rect is laid out against its parent like any other
    // element's.
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

Rect RectTransform::RectIn(const Rect& parentRect) const
{
    const Vector2 parentSize(parentRect.width, parentRect.height);
    const Vector2 size = (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
    // Pivot 0.5 with width 300 puts the left edge at -150.
    const Vector2 origin = -m_pivot * size;
    return Rect(origin.x, origin.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    const Vector2 parentMin(parentRect.x, parentRect.y);
    const Vector2 parentSize(parentRect.width, parentRect.height);
    const Vector2 boxMin = parentMin + m_anchorMin * parentSize;
    const Vector2 boxMax = parentMin + m_anchorMax * parentSize;
    // The point in the parent's space from which the anchored position is measured. A parent
    // rectangle from -200 to 200 with anchors 0.25 to 0.75 gives a box from -100 to 100: pivot 0
    // picks -100, pivot 0.5 picks 0.
    return boxMin + (boxMax - boxMin) * m_pivot;
}

Rect RectTransform::ParentRectangle() const
{
    if (DrivingCanvas())
        return Rect(); // the canvas sets this rect's size through sizeDelta
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect();
}

void RectTransform::ReadBackTransform() const
{
    // Before the first write there is no earlier position to compare with.
    if (!m_hasWritten || DrivingCanvas())
        return;
    const Transform& t = *GetTransform();
    const Vector2 local(t.LocalPosition().x, t.LocalPosition().y);
    if (local == m_writtenLocal)
        return; // unchanged, or re-parented keeping the local position: the anchored position stays
    const Transform* parent = t.Parent();
    const ObjectId parentId = parent ? parent->GetObjectId() : ObjectId{};
    // Moved under the same parent: the anchor reference of the last write still holds. After
    // a re-parent that kept the world position, measure against the new parent's anchors.
    const Vector2 reference =
        parentId == m_writtenParent ? m_writtenAnchorReference : AnchorReference(ParentRectangle());
    // If reference 50 plus anchored 10 wrote 60 and the Transform now holds 75, the anchored
    // position becomes 25. Recording the new state below keeps the next call from measuring the
    // same move again.
    m_anchoredPosition = local - reference;
    m_writtenLocal = local;
    m_writtenAnchorReference = reference;
    m_writtenParent = parentId;
}

void RectTransform::WriteLocalPosition(const Rect& parentRect)
{
    // A foreign move must be absorbed before the write below replaces it.
    ReadBackTransform();
    Transform& t = *GetTransform();
    const Vector2 reference = AnchorReference(parentRect);
    const Vector2 local = reference + m_anchoredPosition;
    const Vector3& current = t.LocalPosition();
    if (current.x != local.x || current.y != local.y)
        t.SetLocalPosition(Vector3(local.x, local.y, current.z));
    const Transform* parent = t.Parent();
    // Recorded even when the position is unchanged, since the parent or the anchor reference may
    // differ.
    m_writtenParent = parent ? parent->GetObjectId() : ObjectId{};
    m_writtenLocal = local;
    m_writtenAnchorReference = reference;
    m_hasWritten = true;
}

void RectTransform::LayoutSubtree(const Rect& parentRect, bool activeOnly)
{
    Rect own;
    if (Canvas* canvas = DrivingCanvas())
    {
        canvas->DriveRoot();
        // The passed rectangle is ignored: against an empty one the size is just the size delta.
        own = RectIn(Rect());
    }
    else
    {
        WriteLocalPosition(parentRect);
        own = RectIn(parentRect);
    }
    LayoutChildren(*GetGameObject(), own, activeOnly);
}

void RectTransform::LayoutChildren(const GameObject& object, const Rect& ownRect, bool activeOnly)
{
    for (Transform* child : object.GetTransform()->Children())
    {
        GameObject& childObject = *child->GetGameObject();
        if (activeOnly && !childObject.ActiveInHierarchy())
            continue;
        if (RectTransform* rect = childObject.GetComponent<RectTransform>())
            rect->LayoutSubtree(ownRect, activeOnly);
        else
            LayoutChildren(childObject, Rect(), activeOnly); // elements under a plain object
    }
}

Rect RectTransform::RefreshChainAndGetRect()
{
    if (Canvas* canvas = DrivingCanvas())
    {
        canvas->DriveRoot();
        return RectIn(Rect());
    }
    // Only the direct parent is looked at, so a plain object in between ends the chain. The
    // recursion writes ancestors first, because each level needs its parent's rectangle.
    RectTransform* parent = ParentRectTransform();
    const Rect parentRect = parent ? parent->RefreshChainAndGetRect() : Rect();
    WriteLocalPosition(parentRect);
    return RectIn(parentRect);
}

} // namespace Engine
