/*
 * Builds, inverts and applies 4x4 transforms, giving a zero matrix where no finite inverse can be
 * had.
 */
#include "platform/core/Mat4.h"

#include "platform/core/Quat.h"

#include <cmath>

namespace Engine
{
namespace
{
bool IsFinite(const Matrix4x4& m)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (!std::isfinite(m[column][row]))
                return false;
    return true;
}
} // namespace

Matrix4x4 Mat4::TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale)
{
    // The conversion expects a unit quaternion; another length would distort the axes.
    Matrix4x4 result = glm::mat4_cast(Quat::Normalize(rotation));
    // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts first,
    // along the unrotated axes.
    result[0] *= scale.x;
    result[1] *= scale.y;
    result[2] *= scale.z;
    result[3] = Vector4(translation, 1.0f);
    return result;
}

Matrix4x4 Mat4::Inverse(const Matrix4x4& m)
{
    if (glm::determinant(m) == 0.0f)
        return Matrix4x4(0.0f);
    Matrix4x4 inverse = glm::inverse(m);
    // A tiny determinant passes the zero test above but can still overflow to infinity when
    // inverted.
    return IsFinite(inverse) ? inverse : Matrix4x4(0.0f);
}

Vector3 Mat4::MultiplyPoint(const Matrix4x4& m, const Vector3& point)
{
    Vector4 result = m * Vector4(point, 1.0f);
    if (result.w == 0.0f)
        return Vector3(result);
    return Vector3(result) / result.w;
}

Vector3 Mat4::MultiplyPoint3x4(const Matrix4x4& m, const Vector3& point)
{
    // The resulting w is dropped, so a projection matrix needs MultiplyPoint instead.
    return Vector3(m * Vector4(point, 1.0f));
}

Vector3 Mat4::MultiplyVector(const Matrix4x4& m, const Vector3& vector)
{
    return Vector3(m * Vector4(vector, 0.0f));
}

} // namespace Engine
