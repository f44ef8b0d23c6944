#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. World values are
// cached and recomputed lazily after a change anywhere up the parent chain.

#include "platform/core/MathTypes.h"
#include "platform/scene/Component.h"

#include <string_view>
#include <vector>

namespace Engine
{

enum class Space : int32_t
{
    WORLD = 0,
    SELF = 1,
};

class Transform final : public Component
{
public:
    Transform();
    ~Transform() override;

    void Reflect(Fields& fields) override;

    // Hierarchy
    Transform* Parent() const { return m_parent; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
    // Refuses (returns false) a parent that is this transform or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_children.size(); }
    Transform* GetChild(size_t index) const
    {
        return index < m_children.size() ? m_children[index] : nullptr;
    }
    const std::vector<Transform*>& Children() const { return m_children; }
    Transform* Find(std::string_view childName) const; // direct children; "a/b" walks down
    Transform* Root();
    bool IsChildOf(const Transform* ancestor) const; // true for itself too
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Local pose
    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World pose
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    // Turns so that forward points along the direction (nothing happens for a zero direction).
    void SetForward(const Vector3& direction);

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0.0f, 1.0f, 0.0f));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0.0f, 1.0f, 0.0f));
    void Translate(const Vector3& translation, Space relativeTo = Space::SELF);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::SELF);
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::SELF);

    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Grows on every change of this transform's world pose (including a parent's move).
    // Systems that mirror transforms (physics triggers, renderers) compare it.
    uint32_t Version() const;

private:
    friend class World;
    friend class GameObject;

    void MarkDirty();
    void UpdateWorld() const;
    void Detach();

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_localScale{1.0f};

    mutable Vector3 m_worldPosition{0.0f};
    mutable Quaternion m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 m_worldScale{1.0f};
    mutable bool m_dirty = true;
    uint32_t m_version = 0;
};

} // namespace Engine
