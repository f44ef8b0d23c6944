/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters store local
 * values and call MarkDirty, which flags the whole subtree; the next world read goes through
 * UpdateWorld, which brings the parents up to date first and then caches the result. World setters
 * work the other way round, converting their argument into the parent's space before storing it.
 * Parent and child links are raw pointers kept in step on both sides, and re-parenting also tells
 * the owning GameObject.
 */
#include "platform/scene/Transform.h"

#include "platform/core/Quat.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Division that leaves a component alone when the scale is zero, so that a collapsed parent
// never puts NaN into a child.
Vector3 SafeDivide(const Vector3& v, const Vector3& scale)
{
    // A scale within 1e-12 of zero yields 0 for that component: (6, 4, 5) divided by (2, 0, 1)
    // gives (3, 0, 5).
    auto div = [](float a, float s) { return std::fabs(s) > 1e-12f ? a / s : 0.0f; };
    return Vector3(div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z));
}
} // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::Reflect(Fields& fields)
{
    fields.Field("m_LocalPosition", m_localPosition);
    fields.Field("m_LocalRotation", m_localRotation);
    fields.Field("m_LocalScale", m_localScale);
    // Reading writes straight into the fields and bypasses the setters, so their normalising and
    // marking is done here.
    if (fields.IsReading())
    {
        m_localRotation = Quat::Normalize(m_localRotation);
        MarkDirty();
    }
}

void Transform::MarkDirty()
{
    // The version grows even if the cached pose was stale already, so two moves without a read in
    // between count as two changes.
    ++m_version;
    if (m_dirty)
    {
        // Descendants of a dirty transform are dirty already; still bump their versions so
        // mirrors notice every change.
        for (Transform* child : m_children)
            child->MarkDirty();
        return;
    }
    m_dirty = true;
    for (Transform* child : m_children)
        child->MarkDirty();
}

uint32_t Transform::Version() const
{
    return m_version;
}

void Transform::UpdateWorld() const
{
    if (!m_dirty)
        return;
    if (m_parent)
    {
        // The parent goes first because its cached fields are read directly below. This also keeps
        // the rule MarkDirty relies on: a clean transform has clean ancestors, so a dirty one has
        // dirty descendants.
        m_parent->UpdateWorld();
        m_worldRotation = Quat::Normalize(m_parent->m_worldRotation * m_localRotation);
        m_worldScale = m_parent->m_worldScale * m_localScale;
        // Scale, then rotate, then move. With an unrotated parent at (10, 0, 0) and scale 2, a
        // local position of (3, 0, 0) lands at (16, 0, 0).
        m_worldPosition = m_parent->m_worldPosition +
                          m_parent->m_worldRotation * (m_parent->m_worldScale * m_localPosition);
    }
    else
    {
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
        m_worldPosition = m_localPosition;
    }
    m_dirty = false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == m_parent)
        return true;
    // A parent from the own subtree would close a loop, and the walks up the parent chain would
    // never end.
    if (parent && parent->IsChildOf(this))
        return false;
    // The world pose has to be taken before the links change; afterwards a recompute would already
    // use the new parent.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();

    GameObject* owner = GetGameObject();
    Transform* oldParent = m_parent;
    Detach();
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    // Called once both links are in place, with the old parent passed along because m_parent no
    // longer holds it.
    if (owner)
        owner->OnParentChanged(oldParent);

    if (worldPositionStays)
    {
        if (parent)
        {
            parent->UpdateWorld();
            // These three lines undo what UpdateWorld does with the parent's pose, so the next
            // recompute arrives at the saved world values again, except on axes where the parent's
            // scale is zero.
            m_localRotation = Quat::Normalize(Quat::Inverse(parent->m_worldRotation) * rotation);
            m_localScale = SafeDivide(scale, parent->m_worldScale);
            m_localPosition =
                SafeDivide(Quat::Inverse(parent->m_worldRotation) * (position - parent->m_worldPosition),
                           parent->m_worldScale);
        }
        else
        {
            m_localPosition = position;
            m_localRotation = rotation;
            m_localScale = scale;
        }
    }
    m_dirty = false; // force the propagation below to reach every descendant
    MarkDirty();
    // Activity depends on the parent, so it may change here. It comes last so that callbacks set
    // off by it see the finished pose.
    if (owner)
        owner->RefreshActivation();
    return true;
}

void Transform::Detach()
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    // Relies on each m_parent link having its entry in that parent's m_children, as erase needs an
    // element that was found.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_parent = nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    // An empty path returns this transform. For "a/b" the first round looks for "a" and leaves
    // "b"; a name without a match sets current to null and ends the walk.
    const Transform* current = this;
    while (current && !path.empty())
    {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
        {
            if (child->GetGameObject() && child->GetGameObject()->Name() == name)
            {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor)
            return true;
    return false;
}

size_t Transform::GetSiblingIndex() const
{
    if (!m_parent)
    {
        // Roots have no sibling list here; their order is the one in the scene's root list.
        const GameObject* owner = GetGameObject();
        return owner ? owner->RootIndex() : 0;
    }
    const auto& siblings = m_parent->m_children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index)
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The list is one shorter after the erase, so the size is the last place. With three children,
    // index 5 becomes 2. The pose doesn't depend on sibling order, so nothing is marked dirty.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling()
{
    if (m_parent)
        SetSiblingIndex(m_parent->m_children.size());
}

void Transform::SetLocalPosition(const Vector3& position)
{
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation)
{
    m_localRotation = Quat::Normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale)
{
    m_localScale = scale;
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const
{
    return Quat::EulerAngles(m_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees)
{
    SetLocalRotation(Quat::Euler(degrees));
}

Vector3 Transform::Position() const
{
    UpdateWorld();
    return m_worldPosition;
}

void Transform::SetPosition(const Vector3& position)
{
    if (m_parent)
    {
        // Solves UpdateWorld's formula for the local position: under an unrotated parent at (10,
        // 0, 0) with scale 2, world (16, 0, 0) is stored as (3, 0, 0).
        m_parent->UpdateWorld();
        m_localPosition =
            SafeDivide(Quat::Inverse(m_parent->m_worldRotation) * (position - m_parent->m_worldPosition),
                       m_parent->m_worldScale);
    }
    else
    {
        m_localPosition = position;
    }
    MarkDirty();
}

Quaternion Transform::Rotation() const
{
    UpdateWorld();
    return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    if (m_parent)
    {
        m_parent->UpdateWorld();
        m_localRotation = Quat::Normalize(Quat::Inverse(m_parent->m_worldRotation) * rotation);
    }
    else
    {
        m_localRotation = Quat::Normalize(rotation);
    }
    MarkDirty();
}

Vector3 Transform::EulerAngles() const
{
    return Quat::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees)
{
    SetRotation(Quat::Euler(degrees));
}

Vector3 Transform::LossyScale() const
{
    UpdateWorld();
    return m_worldScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    // A transform's position doesn't depend on its own rotation, so either order gives the same
    // pose. Each call marks the subtree, so Version grows by two.
    SetRotation(rotation);
    SetPosition(position);
}

Vector3 Transform::Forward() const
{
    return Rotation() * Vector3(0.0f, 0.0f, 1.0f);
}

Vector3 Transform::Right() const
{
    return Rotation() * Vector3(1.0f, 0.0f, 0.0f);
}

Vector3 Transform::Up() const
{
    return Rotation() * Vector3(0.0f, 1.0f, 0.0f);
}

void Transform::SetForward(const Vector3& direction)
{
    // The test is on the squared length, so directions shorter than about 0.00001 are ignored;
    // they have no usable heading.
    if (glm::dot(direction, direction) < 1e-10f)
        return;
    SetRotation(Quat::LookRotation(direction, Vector3(0.0f, 1.0f, 0.0f)));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    Vector3 direction = worldPoint - Position();
    if (glm::dot(direction, direction) < 1e-10f)
        return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp)
{
    LookAt(target.Position(), worldUp);
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    // The offset is rotated but not scaled, so moving by 1 covers one world unit even on a scaled
    // object.
    if (relativeTo == Space::SELF)
        SetPosition(Position() + TransformDirection(translation));
    else
        SetPosition(Position() + translation);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo)
{
    Quaternion delta = Quat::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::SELF)
        SetLocalRotation(m_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo)
{
    if (glm::dot(axis, axis) < 1e-10f)
        return;
    Quaternion delta = Quat::AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::SELF)
        SetLocalRotation(m_localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const
{
    UpdateWorld();
    return m_worldPosition + m_worldRotation * (m_worldScale * localPoint);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const
{
    UpdateWorld();
    // Takes the steps of TransformPoint back in reverse order: position, rotation, scale.
    return SafeDivide(Quat::Inverse(m_worldRotation) * (worldPoint - m_worldPosition), m_worldScale);
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const
{
    // Rotation only: scale and position are left out, so the length is kept. TransformVector
    // applies the scale as well.
    return Rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const
{
    return Quat::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const
{
    UpdateWorld();
    return m_worldRotation * (m_worldScale * localVector);
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const
{
    UpdateWorld();
    return SafeDivide(Quat::Inverse(m_worldRotation) * worldVector, m_worldScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    UpdateWorld();
    Matrix4x4 m = glm::mat4_cast(m_worldRotation);
    // Scaling the columns of the rotation matrix equals applying scale before rotation, so the
    // matrix agrees with TransformPoint. Column 3 holds the translation.
    m[0] *= m_worldScale.x;
    m[1] *= m_worldScale.y;
    m[2] *= m_worldScale.z;
    m[3] = Vector4(m_worldPosition, 1.0f);
    return m;
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    return glm::inverse(LocalToWorldMatrix());
}

} // namespace Engine
