#pragma once
// Helpers for screens and stages that place a perspective camera themselves: telling tall
// phone screens from standard ones, and framing a set of objects or boxes.
//
// Framing grows a box from `origin` (size zero) over the given points or boxes, then moves the
// camera back along its own view direction, without turning it, until the box plus the padding
// fits both vertically and horizontally. The horizontal angle is taken as the vertical field of
// view times the aspect; when that reaches 180 degrees the width cannot limit the distance, and
// only the height counts. Missing objects and non-finite positions or boxes are left out, so
// the camera never gets a NaN position.

#include "platform/core/MathTypes.h"
#include "platform/physics/Bounds.h"

#include <span>

namespace Engine
{
class Camera;
class GameObject;
} // namespace Engine

namespace MWGameplay
{

class CameraUtils
{
public:
    // Height over width of a standard screen; taller screens are large devices.
    static constexpr float STANDARD_ASPECT = 1.8f;

    // True when the screen's height over width, in pixels, is greater than STANDARD_ASPECT.
    static bool PlayingOnLargeDevice();
    static bool PlayingOnLargeDevice(int32_t screenWidth, int32_t screenHeight);

    static void PositionCamera(Engine::Camera* camera, std::span<Engine::GameObject* const> objects,
                               const Engine::Vector3& origin, float paddingValue);
    static void PositionCamera(Engine::Camera* camera, std::span<const Engine::Bounds> bounds,
                               const Engine::Vector3& origin, float paddingValue);
    static void MoveToPositionToRenderBounds(Engine::Camera* camera, float paddingValue,
                                             const Engine::Bounds& bound);

    // The distance from the box centre at which the box plus padding fits a view of that
    // vertical field of view (degrees) and aspect.
    static float FramingDistance(float fieldOfView, float aspect, float paddingValue,
                                 const Engine::Bounds& bound);

    // Grows the box to hold the point or the other box.
    static void Encapsulate(Engine::Bounds& bounds, const Engine::Vector3& point);
    static void Encapsulate(Engine::Bounds& bounds, const Engine::Bounds& other);
};

} // namespace MWGameplay
