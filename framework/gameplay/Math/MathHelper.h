#pragma once
// Small stateless vector, angle and colour helpers. Angles are degrees unless a member says
// radians; the 2D helpers work in the XY plane (angles from +X toward +Y, turns about Z), the
// "3D" circle helpers on the ground plane XZ.
//
// No helper divides by zero: empty ranges (inMin == inMax), zero precisions and zero-length
// directions have a documented result, so finite input never gives NaN.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <limits>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace MWGameplay
{

class MathHelper
{
public:
    // What GetClosest over points gives for an empty list.
    static constexpr Engine::Vector3 NO_CLOSEST_POINT{-std::numeric_limits<float>::infinity(),
                                                      -std::numeric_limits<float>::infinity(),
                                                      -std::numeric_limits<float>::infinity()};
    // AngleBetween treats offsets shorter than this as no offset at all.
    static constexpr float MIN_ANGLE_OFFSET = 1e-15f;
    // RoundRotation2D rounds an angle up that lies this fraction of a step below a tie, since an
    // angle read back from a rotation can miss the exact tie by a few millionths of a degree.
    static constexpr float ROUNDING_TIE_TOLERANCE = 1e-5f;

    static Engine::Vector2 Abs(const Engine::Vector2& v) { return glm::abs(v); }
    static Engine::Vector3 Abs(const Engine::Vector3& v) { return glm::abs(v); }
    static Engine::Vector4 Abs(const Engine::Vector4& v) { return glm::abs(v); }

    // value moved from [inMin, inMax] to [outMin, outMax] linearly; outMin when inMin == inMax.
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    // MapFloatUnclamped limited to the output range, whichever of outMin and outMax is smaller.
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    // value moved from [from1, to1] to [from2, to2] linearly; from2 when from1 == to1.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // minValue up to minKey, maxValue from maxKey on, linear between. With minKey == maxKey it is
    // a step: minValue at or below the key, maxValue above it.
    static float KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue);
    // a multiplied n times, wrapping at 64 bits; 1 for n <= 0.
    static int64_t LongPower(int64_t a, int32_t n);

    // The angle in degrees from +X to vec2 - vec1, negative when vec2 lies below vec1 (in y); 0
    // when the two points coincide.
    static float AngleBetween(const Engine::Vector2& vec1, const Engine::Vector2& vec2);
    // The angle from +X to the XY part of vec2 - vec1, negative when vec2.z < vec1.z.
    static float AngleBetween3D(const Engine::Vector3& vec1, const Engine::Vector3& vec2);
    // The unit direction from `from` to target; zero when they are closer than Mathf::EPSILON.
    static Engine::Vector3 DirectionTo(const Engine::Vector3& from, const Engine::Vector3& target);
    // vector turned 90 degrees in the XY plane: clockwise for left, counter-clockwise otherwise.
    static Engine::Vector3 PerpendicularVector2D(const Engine::Vector3& vector, bool left);
    static Engine::Vector3 RotateDirectionByAngle(const Engine::Vector3& direction, float angle);
    // A turn about Z that points the local -Y axis from `from` toward target.
    static Engine::Quaternion LookAt2D(const Engine::Vector3& from, const Engine::Vector3& target);

    // Radians, from +X toward +Y (or toward +Z for the 3D form).
    static float AngleOnCircle(const Engine::Vector3& circleCenter, const Engine::Vector3& pointOnCircle);
    static float AngleOnCircle3D(const Engine::Vector3& circleCenter, const Engine::Vector3& point);
    // The point on the circle one frame further round at angularVelocity (radians per second of
    // scaled time), clockwise or counter-clockwise from angleOnCircle.
    static Engine::Vector3 MoveInCircle(const Engine::Vector3& circleCenter, float radius,
                                        float angleOnCircle, float angularVelocity, bool clockWise);
    // Unit-radius circles; angles in radians.
    static Engine::Vector3 MoveInCircleByAngle3D(const Engine::Vector3& circleCenter, float startAngle,
                                                 float angle);
    static Engine::Vector3 PointOnCircle(const Engine::Vector3& circleCenter, float angle);
    static Engine::Vector3 PointOnCircle3D(const Engine::Vector3& circleCenter, float angle);
    // The ground-plane unit direction `angle` radians round from vector's heading.
    static Engine::Vector3 RotateByAngle(const Engine::Vector3& vector, float angle);

    // The object nearest to referencePoint among those strictly closer than maxDistance, the
    // first on ties; null when none is close enough. objects holds pointers to game objects,
    // transforms or components; null entries are skipped.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> GetClosest(const Engine::Vector3& referencePoint, const R& objects,
                                                    float maxDistance);
    // The point nearest to referencePoint, the first on ties; NO_CLOSEST_POINT for no points.
    static Engine::Vector3 GetClosest(const Engine::Vector3& referencePoint,
                                      std::span<const Engine::Vector3> points);

    // eulerAngle wrapped into [0, 360); 0 for a non-finite angle.
    static float NormalizeAngle(float eulerAngle);
    // angle limited to [min, max] on the turn of the circle nearest to it.
    static float ClampAngle(float angle, float min, float max);
    // A turn about Z by rotation's z angle rounded to the nearest multiple of anglePrecision (the
    // upper one on ties); with a zero precision the z angle is kept as it is.
    static Engine::Quaternion RoundRotation2D(const Engine::Quaternion& rotation, float anglePrecision);
    // v shortened to maxMagnitude when longer (a negative limit counts as 0).
    static Engine::Vector3 LimitMagnitude(const Engine::Vector3& v, float maxMagnitude);

    // A fairly bright, saturated colour from the shared random stream.
    static Engine::Color MakeRandomColour();
    // "#" + hexCode read as RGB, RGBA, RRGGBB or RRGGBBAA; clear (0, 0, 0, 0) when it does not parse.
    static Engine::Color HexToColor(std::string_view hexCode);
    // RRGGBBAA in upper-case hexadecimal, each channel limited to [0, 1] and rounded.
    static std::string ColorToHex(const Engine::Color& colour);
    // True when every channel differs by strictly less than tolerance.
    static bool AreColoursEqual(const Engine::Color& colour1, const Engine::Color& colour2, float tolerance);

private:
    template <class T> static Engine::Vector3 PositionOf(const T* object)
    {
        if constexpr (std::is_base_of_v<Engine::Transform, T>)
            return object->Position();
        else
            return object->GetTransform()->Position();
    }
};

template <std::ranges::input_range R>
std::ranges::range_value_t<R> MathHelper::GetClosest(const Engine::Vector3& referencePoint, const R& objects,
                                                     float maxDistance)
{
    using Element = std::ranges::range_value_t<R>;
    static_assert(std::is_pointer_v<Element>, "GetClosest picks among pointers to objects");
    Element closest = nullptr;
    if (!(maxDistance > 0.0f))
        return closest;
    float closestSquared = maxDistance * maxDistance;
    for (Element object : objects)
    {
        if (!object)
            continue;
        const Engine::Vector3 offset = PositionOf(object) - referencePoint;
        const float squared = glm::dot(offset, offset);
        if (squared < closestSquared)
        {
            closestSquared = squared;
            closest = object;
        }
    }
    return closest;
}

} // namespace MWGameplay
