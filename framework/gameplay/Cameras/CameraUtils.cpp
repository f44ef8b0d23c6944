/*
 * Places a perspective camera by reducing what must be seen to one axis-aligned box and turning
 * its size into a distance. Both PositionCamera overloads build that box with Encapsulate and pass
 * it to MoveToPositionToRenderBounds, which asks FramingDistance how far back to go. Nothing is
 * stored between calls.
 */
#include "framework/gameplay/Cameras/CameraUtils.h"

#include "platform/core/FiniteCheck.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace MWGameplay
{
namespace
{
// The distance at which `size` plus padding on both sides fills a view of that full angle.
float FitDistance(float size, float paddingValue, float halfAngleDegrees)
{
    // Half the padded size is the side opposite the half angle, so dividing by its tangent gives
    // the distance: size 10, padding 1 and 45 degrees give 12 * 0.5 / 1 = 6.
    return ((2.0f * paddingValue + size) * 0.5f) / std::tan(halfAngleDegrees * Engine::Mathf::DEG2RAD);
}
} // namespace

bool CameraUtils::PlayingOnLargeDevice()
{
    return PlayingOnLargeDevice(Engine::Screen::Width(), Engine::Screen::Height());
}

bool CameraUtils::PlayingOnLargeDevice(int32_t screenWidth, int32_t screenHeight)
{
    // Rejects sizes that would divide by zero or give a meaningless negative ratio.
    if (screenWidth <= 0 || screenHeight <= 0)
        return false;
    // In single precision: 1944 / 1080 is then exactly STANDARD_ASPECT, a standard screen.
    float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return ratio > STANDARD_ASPECT;
}

void CameraUtils::PositionCamera(Engine::Camera* camera, std::span<Engine::GameObject* const> objects,
                                 const Engine::Vector3& origin, float paddingValue)
{
    // The origin is part of the box from the start, so it stays framed even when all objects lie
    // to one side; with no objects the box is just that point.
    Engine::Bounds bounds{origin, Engine::Vector3(0.0f)};
    for (Engine::GameObject* object : objects)
        if (object && !object->IsBeingDestroyed())
            Encapsulate(bounds, object->GetTransform()->Position());
    // Only object positions were counted, so the padding has to cover the objects' own size.
    MoveToPositionToRenderBounds(camera, paddingValue, bounds);
}

void CameraUtils::PositionCamera(Engine::Camera* camera, std::span<const Engine::Bounds> bounds,
                                 const Engine::Vector3& origin, float paddingValue)
{
    Engine::Bounds framed{origin, Engine::Vector3(0.0f)};
    for (const Engine::Bounds& bound : bounds)
        Encapsulate(framed, bound);
    MoveToPositionToRenderBounds(camera, paddingValue, framed);
}

void CameraUtils::MoveToPositionToRenderBounds(Engine::Camera* camera, float paddingValue,
                                               const Engine::Bounds& bound)
{
    if (!camera || !Engine::IsFinite(bound.center) || !Engine::IsFinite(bound.extents))
        return;
    Engine::Transform* transform = camera->GetTransform();
    // The lens is sanitized before its angle reaches the tangent.
    float distance =
        FramingDistance(camera->Lens().Sanitized().fieldOfView, camera->Aspect(), paddingValue, bound);
    // Finite bounds are not enough: a NaN padding, for one, makes the distance NaN, and the camera
    // then stays where it is.
    if (!std::isfinite(distance))
        return;
    // Stepping back from the box centre along the view direction keeps that centre in the middle
    // of the view.
    transform->SetPosition(bound.center - distance * transform->Forward());
}

float CameraUtils::FramingDistance(float fieldOfView, float aspect, float paddingValue,
                                   const Engine::Bounds& bound)
{
    // Width and height are taken along the world axes and depth is not used, so the fit assumes a
    // camera looking along z, with distance measured to the box centre.
    Engine::Vector3 size = bound.Size();
    float halfVertical = fieldOfView * 0.5f;
    // For 60 degrees and aspect 0.5 the half angles are 30 vertically and 15 horizontally, so a
    // square box is limited by its width.
    float halfHorizontal = fieldOfView * aspect * 0.5f;
    float distance = FitDistance(size.y, paddingValue, halfVertical);
    // At 90 degrees and beyond the tangent is infinite or negative: the width fits at any
    // distance.
    if (halfHorizontal > 0.0f && halfHorizontal < 90.0f)
        distance = std::max(distance, FitDistance(size.x, paddingValue, halfHorizontal));
    return distance;
}

void CameraUtils::Encapsulate(Engine::Bounds& bounds, const Engine::Vector3& point)
{
    if (!Engine::IsFinite(point))
        return;
    Engine::Vector3 min = glm::min(bounds.Min(), point);
    Engine::Vector3 max = glm::max(bounds.Max(), point);
    bounds.center = (min + max) * 0.5f;
    bounds.extents = (max - min) * 0.5f;
}

void CameraUtils::Encapsulate(Engine::Bounds& bounds, const Engine::Bounds& other)
{
    if (!Engine::IsFinite(other.center) || !Engine::IsFinite(other.extents))
        return;
    // The two opposite corners are enough to cover an axis-aligned box.
    Encapsulate(bounds, other.Min());
    Encapsulate(bounds, other.Max());
}

} // namespace MWGameplay
