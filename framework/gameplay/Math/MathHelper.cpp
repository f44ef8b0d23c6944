/*
 * Computes range mappings, angles, circle points, nearest points and colour conversions from the
 * arguments, with frame time and the shared random stream as the only outside inputs. The angle
 * helpers mostly reduce two points to an offset and take its arctangent, while the circle helpers
 * turn an angle back into a point with cosine and sine. Colour text passes through two file-local
 * helpers, one for each direction, that work channel by channel.
 */
#include "framework/gameplay/Math/MathHelper.h"

#include "platform/core/HexDigit.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Random.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace MWGameplay
{

using Engine::Color;
using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
// The four channels of an HTML colour code of 3, 4, 6 or 8 hex digits (no "#"); false when the
// text is anything else.
bool ParseHexChannels(std::string_view digits, float (&channels)[4])
{
    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return false;
    // In the short form both reads below hit the same digit, which doubles it: "F" gives 15 * 16 +
    // 15 = 255, and "8" gives 136.
    const bool shortForm = count <= 4;
    const size_t channelCount = shortForm ? count : count / 2;
    // Alpha stays opaque for 3 or 6 digits, where the loop stops after blue.
    channels[3] = 1.0f;
    for (size_t c = 0; c < channelCount; ++c)
    {
        const int high = Engine::HexDigit::Value(digits[shortForm ? c : c * 2]);
        const int low = Engine::HexDigit::Value(digits[shortForm ? c : c * 2 + 1]);
        if (high < 0 || low < 0)
            return false;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return true;
}

void AppendHexByte(std::string& out, float channel)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    // Clamping first keeps the value within 0 to 255, so two digits always suffice: 0.2 becomes
    // 51, written "33".
    const int32_t value = Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f);
    out.push_back(DIGITS[(value >> 4) & 0xF]);
    out.push_back(DIGITS[value & 0xF]);
}
} // namespace

float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    if (inMin == inMax)
        return outMin;
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax)
{
    const float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    // The output range may run downward, such as 10 to 0, so its ends are sorted before clamping.
    return Mathf::Clamp(mapped, Mathf::Min(outMin, outMax), Mathf::Max(outMin, outMax));
}

float MathHelper::Remap(float value, float from1, float to1, float from2, float to2)
{
    if (from1 == to1)
        return from2;
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float MathHelper::KeyInterpolate(float key, float minKey, float maxKey, float minValue, float maxValue)
{
    if (minKey == maxKey)
        return key <= minKey ? minValue : maxValue;
    // Descending keys work too, since both differences change sign: with minKey 10 and maxKey 0,
    // key 5 gives t = 0.5.
    const float t = Mathf::Clamp01((key - minKey) / (maxKey - minKey));
    return minValue + (maxValue - minValue) * t;
}

int64_t MathHelper::LongPower(int64_t a, int32_t n)
{
    // Unsigned arithmetic wraps where signed overflow would be undefined; squaring gives the
    // same product modulo 2^64 as n multiplications.
    uint64_t result = 1;
    uint64_t base = static_cast<uint64_t>(a);
    // Walks the bits of n from the lowest, squaring base each round. For 3 to the power 5 (binary
    // 101), result becomes 3, base goes 9, 81, and the last bit gives 3 * 81 = 243.
    for (uint32_t e = n > 0 ? static_cast<uint32_t>(n) : 0u; e != 0; e >>= 1)
    {
        if (e & 1u)
            result *= base;
        base *= base;
    }
    return static_cast<int64_t>(result);
}

float MathHelper::AngleBetween(const Vector2& vec1, const Vector2& vec2)
{
    const Vector2 offset = vec2 - vec1;
    if (std::hypot(offset.x, offset.y) < MIN_ANGLE_OFFSET)
        return 0.0f;
    // The absolute y yields 0 to 180 degrees and the sign is put back below: an offset of (-1, -1)
    // gives 135, then -135.
    const float angle = Mathf::Atan2(std::fabs(offset.y), offset.x) * Mathf::RAD2DEG;
    return vec2.y < vec1.y ? -angle : angle;
}

float MathHelper::AngleBetween3D(const Vector3& vec1, const Vector3& vec2)
{
    // Here y counts only by size and the sign comes from z alone, so offsets (1, 1, 0) and (1, -1,
    // 0) both give 45, and (1, 1, -1) gives -45.
    const float angle = Mathf::Atan2(std::fabs(vec2.y - vec1.y), vec2.x - vec1.x) * Mathf::RAD2DEG;
    return vec2.z < vec1.z ? -angle : angle;
}

Vector3 MathHelper::DirectionTo(const Vector3& from, const Vector3& target)
{
    return Engine::Vec3::Normalize(target - from);
}

Vector3 MathHelper::PerpendicularVector2D(const Vector3& vector, bool left)
{
    return left ? Vector3(vector.y, -vector.x, 0.0f) : Vector3(-vector.y, vector.x, 0.0f);
}

Vector3 MathHelper::RotateDirectionByAngle(const Vector3& direction, float angle)
{
    return Engine::Quat::AngleAxis(angle, Engine::Vec3::FORWARD) * direction;
}

Quaternion MathHelper::LookAt2D(const Vector3& from, const Vector3& target)
{
    // Measures the heading from target back to from, which local +Y must follow. For a target
    // straight along +X that is 180, and 180 - 90 = 90 turns local -Y onto +X.
    const float angle = Mathf::Atan2(from.y - target.y, from.x - target.x) * Mathf::RAD2DEG;
    return Engine::Quat::Euler(0.0f, 0.0f, angle - 90.0f);
}

float MathHelper::AngleOnCircle(const Vector3& circleCenter, const Vector3& pointOnCircle)
{
    return Mathf::Atan2(pointOnCircle.y - circleCenter.y, pointOnCircle.x - circleCenter.x);
}

float MathHelper::AngleOnCircle3D(const Vector3& circleCenter, const Vector3& point)
{
    return Mathf::Atan2(point.z - circleCenter.z, point.x - circleCenter.x);
}

Vector3 MathHelper::MoveInCircle(const Vector3& circleCenter, float radius, float angleOnCircle,
                                 float angularVelocity, bool clockWise)
{
    // The advanced angle isn't handed back, so the caller has to move angleOnCircle on itself to
    // keep going round.
    const float step = angularVelocity * Engine::Time::DeltaTime();
    const float a = clockWise ? angleOnCircle - step : angleOnCircle + step;
    return Vector3(circleCenter.x + radius * Mathf::Cos(a), circleCenter.y + radius * Mathf::Sin(a), 0.0f);
}

Vector3 MathHelper::MoveInCircleByAngle3D(const Vector3& circleCenter, float startAngle, float angle)
{
    const float a = startAngle + angle;
    return Vector3(circleCenter.x + Mathf::Cos(a), 0.0f, circleCenter.z + Mathf::Sin(a));
}

Vector3 MathHelper::PointOnCircle(const Vector3& circleCenter, float angle)
{
    return Vector3(circleCenter.x + Mathf::Cos(angle), circleCenter.y + Mathf::Sin(angle), 0.0f);
}

Vector3 MathHelper::PointOnCircle3D(const Vector3& circleCenter, float angle)
{
    return Vector3(circleCenter.x + Mathf::Cos(angle), 0.0f, circleCenter.z + Mathf::Sin(angle));
}

Vector3 MathHelper::RotateByAngle(const Vector3& vector, float angle)
{
    // Only the heading in XZ is kept; the vector's length and y don't affect the result.
    const float a = Mathf::Atan2(vector.z, vector.x) + angle;
    return Vector3(Mathf::Cos(a), 0.0f, Mathf::Sin(a));
}

Vector3 MathHelper::GetClosest(const Vector3& referencePoint, std::span<const Vector3> points)
{
    if (points.empty())
        return NO_CLOSEST_POINT;
    size_t closest = 0;
    float closestSquared = glm::dot(points[0] - referencePoint, points[0] - referencePoint);
    for (size_t i = 1; i < points.size(); ++i)
    {
        const Vector3 offset = points[i] - referencePoint;
        const float squared = glm::dot(offset, offset);
        // Squared distances sort the same as real ones without a square root, and the strict test
        // keeps the earlier point on ties.
        if (squared < closestSquared)
        {
            closestSquared = squared;
            closest = i;
        }
    }
    return points[closest];
}

float MathHelper::NormalizeAngle(float eulerAngle)
{
    if (!std::isfinite(eulerAngle))
        return 0.0f;
    // fmod keeps the sign of its input, so 725 gives 5 but -90 stays -90 and needs the added turn
    // to reach 270.
    float angle = std::fmod(eulerAngle, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    // A tiny negative remainder plus 360 rounds to 360 itself in float.
    return angle >= 360.0f ? 0.0f : angle;
}

float MathHelper::ClampAngle(float angle, float min, float max)
{
    // The turn starts opposite the middle of the range, and k counts whole turns from there. For
    // -30 to 30 and an angle of 300, turnStart is -180 and k is 360, so the limits become 330 and
    // 390 and the result is 330, not -30.
    const float turnStart = (min + max) / 2.0f - 180.0f;
    const float k = Mathf::Floor((angle - turnStart) / 360.0f) * 360.0f;
    return Mathf::Clamp(angle, k + min, k + max);
}

Quaternion MathHelper::RoundRotation2D(const Quaternion& rotation, float anglePrecision)
{
    const float z = Engine::Quat::EulerAngles(rotation).z;
    const float precision = std::fabs(anglePrecision);
    // Written as a negated test so that a NaN precision also takes this branch.
    if (!(precision > 0.0f) || !std::isfinite(precision))
        return Engine::Quat::Euler(0.0f, 0.0f, z);
    // With steps of 90, a z of 44.9996 gives about 0.499996 + 0.5 + 0.00001, just over 1, and so
    // rounds up to 90 as 45 would.
    const float rounded = Mathf::Floor(z / precision + 0.5f + ROUNDING_TIE_TOLERANCE) * precision;
    return Engine::Quat::Euler(0.0f, 0.0f, rounded);
}

Vector3 MathHelper::LimitMagnitude(const Vector3& v, float maxMagnitude)
{
    return Engine::Vec3::ClampMagnitude(v, maxMagnitude);
}

Color MathHelper::MakeRandomColour()
{
    // The order of the three draws decides which colour a seeded stream yields.
    const float hue = Engine::Random::Range(0.0f, 0.8f);
    const float saturation = Engine::Random::Range(0.5f, 0.8f);
    const float value = Engine::Random::Range(0.8f, 1.0f);
    return Color::HSVToRGB(hue, saturation, value).WithAlpha(1.0f);
}

Color MathHelper::HexToColor(std::string_view hexCode)
{
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // A parse failure may leave some channels filled, so they are discarded here. The caller can't
    // tell the result from a valid "00000000".
    if (!ParseHexChannels(hexCode, channels))
        return Color::CLEAR;
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string MathHelper::ColorToHex(const Color& colour)
{
    std::string hex;
    hex.reserve(8);
    AppendHexByte(hex, colour.r);
    AppendHexByte(hex, colour.g);
    AppendHexByte(hex, colour.b);
    AppendHexByte(hex, colour.a);
    return hex;
}

bool MathHelper::AreColoursEqual(const Color& colour1, const Color& colour2, float tolerance)
{
    // The strict comparison means a tolerance of 0 matches nothing, not even identical colours.
    return std::fabs(colour1.r - colour2.r) < tolerance && std::fabs(colour1.g - colour2.g) < tolerance &&
           std::fabs(colour1.b - colour2.b) < tolerance && std::fabs(colour1.a - colour2.a) < tolerance;
}

} // namespace MWGameplay
