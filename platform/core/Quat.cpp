#include "platform/core/Quat.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// Past this sine of the x angle, y and z turn about (nearly) the same axis and cannot be told
// apart; the whole turn about Y is then reported in y.
constexpr double GIMBAL_SINE = 1.0 - 1e-6;
// Above this cosine between two quaternions, interpolate linearly: slerp would divide by a
// vanishing sine.
constexpr float SLERP_LINEAR_COSINE = 1.0f - 1e-6f;
// Below this cosine two directions count as opposite: the turn between them has no defined
// axis, and any perpendicular one serves for the half turn.
constexpr float OPPOSITE_COSINE = -1.0f + 1e-6f;

// Degrees in [0, 360) from radians.
float WrapDegrees(double radians)
{
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    float wrapped = static_cast<float>(degrees) + 0.0f; // + 0 turns -0 into 0
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Quat::Euler(float x, float y, float z)
{
    return AngleAxis(y, Vec3::UP) * AngleAxis(x, Vec3::RIGHT) * AngleAxis(z, Vec3::FORWARD);
}

Vector3 Quat::EulerAngles(const Quaternion& rotation)
{
    Quaternion q = Normalize(rotation);
    double w = q.w, x = q.x, y = q.y, z = q.z;
    // With R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] / R[2][2] = tan(y), R[1][0] / R[1][1] = tan(z)
    // (row, column).
    double sinX = std::clamp(2.0 * (w * x - y * z), -1.0, 1.0);
    double angleX = std::asin(sinX);
    double angleY = 0.0;
    double angleZ = 0.0;
    if (std::abs(sinX) < GIMBAL_SINE)
    {
        angleY = std::atan2(2.0 * (x * z + w * y), 1.0 - 2.0 * (x * x + y * y));
        angleZ = std::atan2(2.0 * (x * y + w * z), 1.0 - 2.0 * (x * x + z * z));
    }
    else
    {
        // With z taken as 0: R[0][0] = cos(y), R[2][0] = -sin(y).
        angleY = std::atan2(-2.0 * (x * z - w * y), 1.0 - 2.0 * (y * y + z * z));
    }
    return Vector3(WrapDegrees(angleX), WrapDegrees(angleY), WrapDegrees(angleZ));
}

Quaternion Quat::AngleAxis(float angle, const Vector3& axis)
{
    Vector3 unitAxis = Vec3::Normalize(axis);
    if (unitAxis == Vec3::ZERO)
        return IDENTITY;
    return glm::angleAxis(angle * Mathf::DEG2RAD, unitAxis);
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up)
{
    Vector3 unitForward = Vec3::Normalize(forward);
    if (unitForward == Vec3::ZERO)
        return IDENTITY;
    Vector3 right = Vec3::Normalize(Vec3::Cross(Vec3::Normalize(up), unitForward));
    if (right == Vec3::ZERO)
        return FromToRotation(Vec3::FORWARD, unitForward);
    Vector3 trueUp = Vec3::Cross(unitForward, right);
    // The rotation's matrix has the new right, up and forward as its columns.
    return Normalize(glm::quat_cast(glm::mat3(right, trueUp, unitForward)));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to)
{
    Vector3 a = Vec3::Normalize(from);
    Vector3 b = Vec3::Normalize(to);
    if (a == Vec3::ZERO || b == Vec3::ZERO)
        return IDENTITY;
    float cosine = Vec3::Dot(a, b);
    if (cosine < OPPOSITE_COSINE)
        return glm::angleAxis(Mathf::PI, Vec3::AnyPerpendicular(a));
    // The quaternion of the half-way turn: (1 + cos, a x b) normalises to (cos(t/2), sin(t/2) n).
    Vector3 axis = Vec3::Cross(a, b);
    return Normalize(Quaternion(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion Quat::Normalize(const Quaternion& q)
{
    float length = std::sqrt(glm::dot(q, q));
    if (length <= Mathf::EPSILON)
        return IDENTITY;
    return q / length;
}

Quaternion Quat::Inverse(const Quaternion& q)
{
    return glm::conjugate(Normalize(q));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b)
{
    // The turn from a to b; its vector part has length sin(angle/2), its w cos(angle/2).
    Quaternion delta = glm::conjugate(Normalize(a)) * Normalize(b);
    float sine = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    return 2.0f * std::atan2(sine, std::abs(delta.w)) * Mathf::RAD2DEG;
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float cosine = glm::dot(from, to);
    if (cosine < 0.0f)
    {
        to = -to;
        cosine = -cosine;
    }
    if (cosine > SLERP_LINEAR_COSINE)
        return Normalize(from + (to - from) * t);
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    float weightFrom = std::sin((1.0f - t) * angle) / sine;
    float weightTo = std::sin(t * angle) / sine;
    return Normalize(from * weightFrom + to * weightTo);
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    return Normalize(from + (to - from) * t);
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    float angle = Angle(from, to);
    if (angle == 0.0f)
        return Normalize(to);
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

} // namespace Engine
