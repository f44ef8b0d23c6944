#include "platform/ui/RectTransformUtility.h"

#include "platform/core/FiniteCheck.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Engine
{

namespace
{
constexpr float PARALLEL_EPSILON = 1e-6f;
constexpr float DEGENERATE_AREA = 1e-12f; // world area of one local unit square

// Where the screen point meets the transform's z = 0 plane. Overlay: a line through the point
// along the depth axis, so the plane may lie at any depth. Camera: the camera's ray, which must
// meet the plane in front of the camera.
bool PointOnPlane(const Transform& transform, const Vector2& screenPoint, const Camera* camera,
                  Vector3& worldPoint)
{
    const Vector3 planePoint = transform.Position();
    const Vector3 normal = transform.Rotation() * Vector3(0.0f, 0.0f, 1.0f);
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint, 0.0f))
                           : Ray(Vector3(screenPoint, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < PARALLEL_EPSILON)
        return false;
    const float distance = glm::dot(planePoint - ray.origin, normal) / facing;
    if (camera && distance < 0.0f)
        return false;
    const Vector3 hit = ray.GetPoint(distance);
    if (!IsFinite(hit))
        return false;
    worldPoint = hit;
    return true;
}
} // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint)
{
    if (!rect)
        return false;
    rect->RefreshChain();
    return PointOnPlane(*rect->GetTransform(), screenPoint, camera, worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint)
{
    if (!rect)
        return false;
    rect->RefreshChain();
    return ProjectScreenPoint(*rect->GetTransform(), screenPoint, camera, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
        return false;
    const Rect r = rect->GetRect();
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

bool RectTransformUtility::ProjectScreenPoint(const Transform& transform, const Vector2& screenPoint,
                                              const Camera* camera, Vector2& localPoint)
{
    Vector3 world;
    if (!PointOnPlane(transform, screenPoint, camera, world))
        return false;
    // A rectangle squashed to a line or a point (a zero scale up the chain) covers nothing.
    const Matrix4x4 toWorld = transform.LocalToWorldMatrix();
    const Vector3 xAxis(toWorld[0]);
    const Vector3 yAxis(toWorld[1]);
    if (glm::length(glm::cross(xAxis, yAxis)) < DEGENERATE_AREA)
        return false;
    const Vector3 local = transform.InverseTransformPoint(world);
    if (!IsFinite(local))
        return false;
    localPoint = Vector2(local.x, local.y);
    return true;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint)
{
    if (!camera)
        return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return Vector2(screen.x, screen.y);
}

} // namespace Engine
