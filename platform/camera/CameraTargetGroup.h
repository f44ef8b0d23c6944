#pragma once
// A set of weighted targets that a virtual camera can follow or look at as one. Each frame,
// before the virtual cameras move, the camera rig places the group's own transform on the
// weighted centre of its members, so Follow and LookAt simply point at the group's transform.
// Members that are destroyed, inactive, or weigh nothing are left out; with none left the
// group stays where it is. A member must not be a child of the group (it would move with it).

#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <vector>

namespace Engine
{

struct CameraTargetGroupMember
{
    Ref<Transform> target;
    float weight = 1.0f;
    float radius = 0.0f; // the member's own size, added to the group's radius

    void Reflect(Fields& fields);
};

class CameraTargetGroup : public Behaviour
{
public:
    struct Sphere
    {
        Vector3 centre{0.0f};
        float radius = 0.0f;
        bool empty = true; // no member counts
    };

    void Reflect(Fields& fields) override;

    // Adds target, or updates its weight and radius if it is already a member. Members whose
    // target is gone are dropped here, so a list that gains members over time stays small.
    void AddMember(Transform* target, float weight = 1.0f, float radius = 0.0f);
    bool RemoveMember(const Transform* target);
    const std::vector<CameraTargetGroupMember>& Members() const { return m_targets; }

    // Centre: the weighted mean of the counted members' positions. Radius: the smallest
    // sphere about that centre holding every counted member's sphere.
    Sphere BoundingSphere() const;
    Vector3 Centre() const { return BoundingSphere().centre; }
    float Radius() const { return BoundingSphere().radius; }

    // Called by the camera rig each frame: moves the transform to the centre.
    void UpdateTransform();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Counts(const CameraTargetGroupMember& member);

    std::vector<CameraTargetGroupMember> m_targets;
};

} // namespace Engine
