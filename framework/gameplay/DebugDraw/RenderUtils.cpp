/*
 * Measures the renderers under an object by moving the object, gathering their boxes and putting
 * it back. Every measurement that takes in the hierarchy ends in the GetRenderableBounds overload
 * without a placement, which runs the two visitor functions one after the other and merges what
 * they yield. The functions that place the object first hold a RenderBoundsPlacement, whose
 * destructor restores the transform once the result is computed, so such calls can nest. The
 * object really moves meanwhile, and code that reads its transform during the call sees the
 * temporary placement.
 */
#include "framework/gameplay/DebugDraw/RenderUtils.h"

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <vector>

namespace
{
// Zero centre with zero extents marks that nothing has been gathered yet. The comparison is exact,
// so a zero-sized box away from the origin still counts as real bounds.
bool IsEmptyRenderBounds(const Engine::Bounds& bounds)
{
    return bounds.center == Engine::Vector3(0.0f) && bounds.extents == Engine::Vector3(0.0f);
}

// Merges through the corners, then turns them back into centre and half-size. On one axis, centre
// 0 with extent 1 grown by centre 4 with extent 1 spans -1 to 5, which gives centre 2 and extent
// 3.
void GrowRenderBounds(Engine::Bounds& bounds, const Engine::Bounds& more)
{
    // Without this the empty value would take part as a point, stretching the first box to the
    // origin.
    if (IsEmptyRenderBounds(bounds))
    {
        bounds = more;
        return;
    }
    const Engine::Vector3 low = glm::min(bounds.Min(), more.Min());
    const Engine::Vector3 high = glm::max(bounds.Max(), more.Max());
    bounds.center = (low + high) * 0.5f;
    bounds.extents = (high - low) * 0.5f;
}

// Remembers an object's placement and puts it back when it goes.
class RenderBoundsPlacement
{
public:
    // The transform must not be null and must outlive this object: it is read here and written
    // again in the destructor.
    explicit RenderBoundsPlacement(Engine::Transform* transform)
        : m_transform(transform), m_position(transform->Position()), m_rotation(transform->Rotation()),
          m_scale(transform->LocalScale())
    {
    }
    ~RenderBoundsPlacement()
    {
        m_transform->SetPositionAndRotation(m_position, m_rotation);
        m_transform->SetLocalScale(m_scale);
    }
    // A copy would write the saved placement a second time, when its own lifetime ends.
    RenderBoundsPlacement(const RenderBoundsPlacement&) = delete;
    RenderBoundsPlacement& operator=(const RenderBoundsPlacement&) = delete;

private:
    Engine::Transform* m_transform;
    Engine::Vector3 m_position;
    Engine::Quaternion m_rotation;
    Engine::Vector3 m_scale;
};
} // namespace

Engine::Bounds RenderUtils::GetRenderableBounds(Engine::GameObject* go, bool includeInactive)
{
    Engine::Bounds bounds;
    if (!go)
        return bounds;
    RenderActionRecursive(go, includeInactive,
                          [&](Engine::MeshRenderer& r) { GrowRenderBounds(bounds, r.GetBounds()); });
    SkinnedRenderActionRecursive(go, includeInactive,
                                 [&](Engine::SkinnedMeshRenderer& r)
                                 { GrowRenderBounds(bounds, r.GetBounds()); });
    return bounds;
}

Engine::Bounds RenderUtils::GetRenderableBounds(Engine::GameObject* go, const Engine::Vector3& position,
                                                const Engine::Quaternion& rotation,
                                                const Engine::Vector3& scale, bool includeInactive)
{
    if (!go)
        return {};
    // Destroyed only after the return value has been built, so the bounds are taken at the given
    // placement and the old one comes back afterwards, on an exception too.
    RenderBoundsPlacement keep(go->GetTransform());
    go->GetTransform()->SetPositionAndRotation(position, rotation);
    go->GetTransform()->SetLocalScale(scale);
    return GetRenderableBounds(go, includeInactive);
}

Engine::Bounds RenderUtils::GetWorldRenderableBounds(Engine::GameObject* go, bool includeInactive)
{
    if (!go)
        return {};
    const Engine::Transform* transform = go->GetTransform();
    return GetRenderableBounds(go, transform->Position(), transform->Rotation(), transform->LocalScale(),
                               includeInactive);
}

Engine::Bounds RenderUtils::GetLocalRenderableBounds(Engine::GameObject* go, bool includeChildren,
                                                     bool includeInactive)
{
    if (!go)
        return {};
    RenderBoundsPlacement keep(go->GetTransform());
    // The scale is left as it is, so the result includes the object's current local scale. The
    // overload that takes a scale relies on this.
    go->GetTransform()->SetPositionAndRotation(Engine::Vector3(0.0f),
                                               Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (includeChildren)
        return GetRenderableBounds(go, includeInactive);
    const Engine::MeshRenderer* own = go->GetComponent<Engine::MeshRenderer>();
    return own ? own->GetBounds() : Engine::Bounds{};
}

Engine::Bounds RenderUtils::GetLocalRenderableBounds(Engine::GameObject* go, const Engine::Vector3& position,
                                                     const Engine::Quaternion& rotation,
                                                     const Engine::Vector3& scale, bool includeInactive)
{
    if (!go)
        return {};
    // Two placements nest here: the inner call moves the object to the origin and returns it to
    // the position given, then this one restores the original. Of the three values given, only the
    // scale shapes the result.
    RenderBoundsPlacement keep(go->GetTransform());
    go->GetTransform()->SetPositionAndRotation(position, rotation);
    go->GetTransform()->SetLocalScale(scale);
    return GetLocalRenderableBounds(go, true, includeInactive);
}

void RenderUtils::RenderActionRecursive(Engine::GameObject* go, bool includeInactive,
                                        const std::function<void(Engine::MeshRenderer&)>& action)
{
    // An empty std::function would throw when called, so it is treated like a missing object.
    if (!go || !action)
        return;
    std::vector<Engine::MeshRenderer*> renderers;
    go->GetComponentsInChildren<Engine::MeshRenderer>(renderers, includeInactive);
    // A search for mesh renderers can also return skinned ones. They are left to
    // SkinnedRenderActionRecursive, so a caller that runs both does not handle them twice.
    for (Engine::MeshRenderer* renderer : renderers)
        if (!dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer))
            action(*renderer);
}

void RenderUtils::SkinnedRenderActionRecursive(
    Engine::GameObject* go, bool includeInactive,
    const std::function<void(Engine::SkinnedMeshRenderer&)>& action)
{
    if (!go || !action)
        return;
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    go->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(renderers, includeInactive);
    for (Engine::SkinnedMeshRenderer* renderer : renderers)
        action(*renderer);
}

bool RenderUtils::IsVisibleByCamera(const Engine::MeshRenderer* meshRenderer, const Engine::Camera* camera)
{
    if (!meshRenderer || !camera)
        return false;
    // The frustum is rebuilt from the camera on every call. The test uses the renderer's box, not
    // its mesh, so a box that reaches into view is enough.
    return Engine::Frustum::FromMatrix(camera->BuildView().viewProjection)
        .Intersects(meshRenderer->GetBounds());
}
