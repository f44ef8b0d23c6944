#pragma once
// Conversions between screen points and UI rectangles. Screen points are pixels with the
// origin at the lower left, y up. With no camera (elements under an overlay canvas, whose world
// space is screen pixels) the point is projected straight along the screen's depth onto the
// rectangle's plane; with a camera, along the camera's ray through the point.

#include "platform/core/MathTypes.h"

namespace Engine
{

class Camera;
class RectTransform;
class Transform;

class RectTransformUtility
{
public:
    // The point on the rectangle's plane under the screen point, in the rectangle's own space
    // (its pivot at the origin). False, leaving `localPoint` alone, when there is no rectangle,
    // the plane is seen edge-on, or it lies behind the camera.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // Whether the screen point falls inside the rectangle (edges included).
    static bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    // The conversion itself, for callers that have just laid the tree out (the canvas pass):
    // the point in the transform's local space, on its z = 0 plane.
    static bool ProjectScreenPoint(const Transform& transform, const Vector2& screenPoint,
                                   const Camera* camera, Vector2& localPoint);
    // The screen point of a world position: with no camera, the position's x and y.
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

} // namespace Engine
