#pragma once
// Helpers on Matrix4x4 (GLM, column-major, column vectors: M * p). Points and vectors are
// Vector3; a point carries w = 1 and a vector w = 0.

#include "platform/core/MathTypes.h"

namespace Engine
{

class Mat4
{
public:
    static constexpr Matrix4x4 IDENTITY{1.0f};

    // Scales, then rotates, then translates. A zero rotation counts as the identity.
    static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);
    // The inverse, or the zero matrix when m is singular (or too close to it to invert).
    static Matrix4x4 Inverse(const Matrix4x4& m);

    // m applied to a point with the perspective divide (w == 0 leaves the divide out).
    static Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
    // m applied to a point as an affine transform: faster, and enough for TRS matrices.
    static Vector3 MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point);
    // m applied to a direction: no translation.
    static Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& vector);
};

} // namespace Engine
