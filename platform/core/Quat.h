#pragma once
// Helpers on Quaternion in the engine's conventions: left-handed, Y up, Z forward, angles in
// degrees. Euler angles (x, y, z) apply the z turn first, then x, then y: Euler(x, y, z) ==
// AngleAxis(y, UP) * AngleAxis(x, RIGHT) * AngleAxis(z, FORWARD). A heading of 90 about Y turns
// FORWARD into RIGHT. Rotating a vector is GLM's q * v. Inputs need not be normalised; results
// are unit quaternions, and a zero quaternion counts as the identity.

#include "platform/core/MathTypes.h"
#include "platform/core/Vec3.h"

namespace Engine
{

class Quat
{
public:
    static constexpr Quaternion IDENTITY{1.0f, 0.0f, 0.0f, 0.0f}; // w, x, y, z

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of q, each in [0, 360). x is read back in [0, 90] or [270, 360); near
    // x = +-90 (where y and z turn about the same axis) z is reported as 0.
    static Vector3 EulerAngles(const Quaternion& q);
    // A turn of angle degrees about axis; the identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);

    // The rotation whose FORWARD is along forward and whose UP is as close to up as it can be.
    // A zero forward gives the identity; a forward parallel to up (or a zero up) gives the
    // shortest turn from FORWARD onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::UP);
    // The shortest rotation taking direction from onto direction to; the identity if either is
    // zero; a half turn about some perpendicular axis if they are opposite.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Unit q, or the identity when q is (nearly) zero.
    static Quaternion Normalize(const Quaternion& q);
    static Quaternion Inverse(const Quaternion& q);
    static float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }
    // The angle in degrees of the turn from a to b, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Spherical and normalised linear interpolation, both along the shorter way round. The plain
    // forms limit t to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // from turned toward to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

} // namespace Engine
