/*
 * Keeps a list of weighted targets and places the group's transform at their weighted centre.
 * BoundingSphere does the calculation and UpdateTransform applies it when the rig asks. Counts is
 * the one test of which members matter, used in both passes so that centre and radius describe the
 * same members. While enabled, the group is listed in the camera rig.
 */
#include "platform/camera/CameraTargetGroup.h"

#include "platform/camera/CameraRig.h"
#include "platform/core/Mathf.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void CameraTargetGroupMember::Reflect(Fields& fields)
{
    fields.Field("target", target);
    fields.Field("weight", weight);
    fields.Field("radius", radius);
}

void CameraTargetGroup::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_targets", m_targets);
}

void CameraTargetGroup::AddMember(Transform* target, float weight, float radius)
{
    if (!target)
        return;
    std::erase_if(m_targets, [](const CameraTargetGroupMember& m) { return !m.target; });
    for (CameraTargetGroupMember& member : m_targets)
        if (member.target.Get() == target)
        {
            // An existing member is overwritten, not added to: a second call with weight 2 leaves
            // weight 2.
            member.weight = weight;
            member.radius = radius;
            return;
        }
    m_targets.push_back(CameraTargetGroupMember{Ref<Transform>(target), weight, radius});
}

bool CameraTargetGroup::RemoveMember(const Transform* target)
{
    // The null test on target stops a null argument from matching members whose own target is
    // gone.
    return std::erase_if(m_targets, [target](const CameraTargetGroupMember& m)
                         { return target && m.target.Get() == target; }) > 0;
}

bool CameraTargetGroup::Counts(const CameraTargetGroupMember& member)
{
    const Transform* target = member.target.Get();
    // "weight > 0" is false for NaN as well.
    return target && member.weight > 0.0f && std::isfinite(member.weight) &&
           target->GetGameObject()->ActiveInHierarchy();
}

CameraTargetGroup::Sphere CameraTargetGroup::BoundingSphere() const
{
    Sphere sphere;
    // With no counted member the result is the group's own position, zero radius and the empty
    // flag set.
    sphere.centre = GetTransform()->Position();
    // Positions are summed in double: a large group far from the origin keeps its precision.
    double totalWeight = 0.0;
    double sum[3] = {0.0, 0.0, 0.0};
    for (const CameraTargetGroupMember& member : m_targets)
    {
        if (!Counts(member))
            continue;
        // Members at x = 0 with weight 1 and x = 4 with weight 3 sum to 12 over a total weight of
        // 4, giving a centre at x = 3.
        Vector3 p = member.target->Position();
        totalWeight += member.weight;
        for (int axis = 0; axis < 3; ++axis)
            sum[axis] += static_cast<double>(p[axis]) * member.weight;
    }
    if (totalWeight <= 0.0)
        return sphere;
    sphere.empty = false;
    sphere.centre =
        Vector3(static_cast<float>(sum[0] / totalWeight), static_cast<float>(sum[1] / totalWeight),
                static_cast<float>(sum[2] / totalWeight));
    // A second pass is needed because distances can be measured only once the centre is final.
    // Weight plays no part in the reach: in the example above, zero-radius members reach 3 and 1,
    // so the radius is 3.
    for (const CameraTargetGroupMember& member : m_targets)
        if (Counts(member))
        {
            // A negative or non-finite radius counts as a point.
            float ownRadius = std::isfinite(member.radius) ? Mathf::Max(0.0f, member.radius) : 0.0f;
            float reach = Vec3::Distance(sphere.centre, member.target->Position()) + ownRadius;
            sphere.radius = Mathf::Max(sphere.radius, reach);
        }
    return sphere;
}

void CameraTargetGroup::UpdateTransform()
{
    Sphere sphere = BoundingSphere();
    if (sphere.empty)
        return;
    const Vector3& c = sphere.centre;
    // A non-finite centre leaves the group at its last position, and an unchanged one causes no
    // transform write.
    if (std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && c != GetTransform()->Position())
        GetTransform()->SetPosition(c);
}

void CameraTargetGroup::OnEnable()
{
    CameraRig::Get().AddTargetGroup(this);
}

void CameraTargetGroup::OnDisable()
{
    CameraRig::Get().RemoveTargetGroup(this);
}

} // namespace Engine
