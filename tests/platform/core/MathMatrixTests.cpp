/*
 * Checks how Mat4 builds, inverts and applies transforms. Expected points are worked out with the
 * quaternion and vector operators instead of a second matrix, and the same matrices are run
 * through the full point, 3x4 point and vector multiplications to show where these differ.
 */
#include "platform/core/Mat4.h"

#include "platform/core/Quat.h"
#include "tests/platform/core/MathTestSupport.h"

#include <gtest/gtest.h>

using Engine::Mat4;
using Engine::Matrix4x4;
using Engine::Quat;
using Engine::Quaternion;
using Engine::Vec3;
using Engine::Vector3;

namespace
{

TEST(MathMat4Test, TrsScalesThenRotatesThenTranslates)
{
    Vector3 position(1.0f, 2.0f, 3.0f);
    Quaternion rotation = Quat::Euler(0.0f, 90.0f, 0.0f);
    // The unequal scales expose a wrong order. Rotating first would turn forward to +X and then
    // scale it by 2, landing at x = 3 instead of 5.
    Vector3 scale(2.0f, 3.0f, 4.0f);
    Matrix4x4 m = Mat4::TRS(position, rotation, scale);

    const Vector3 points[] = {Vec3::ZERO, Vec3::FORWARD, Vector3(1.0f, -1.0f, 0.5f)};
    for (const Vector3& p : points)
    {
        SCOPED_TRACE(testing::PrintToString(p));
        Vector3 expected = position + rotation * (scale * p);
        EXPECT_VEC_NEAR(Mat4::MultiplyPoint(m, p), expected, 1e-5f);
        EXPECT_VEC_NEAR(Mat4::MultiplyPoint3x4(m, p), expected, 1e-5f);
        // A vector is a direction or an extent, so the position must not be added to it.
        EXPECT_VEC_NEAR(Mat4::MultiplyVector(m, p), rotation * (scale * p), 1e-5f);
    }
    // Heading 90 with forward scaled by 4: the local forward point lands 4 along +X.
    EXPECT_VEC_NEAR(Mat4::MultiplyPoint(m, Vec3::FORWARD), Vector3(5.0f, 2.0f, 3.0f), 1e-5f);
    // A zero rotation counts as the identity rather than collapsing the matrix.
    EXPECT_VEC_NEAR(Mat4::MultiplyVector(Mat4::TRS(Vec3::ZERO, Quaternion(0.0f, 0.0f, 0.0f, 0.0f), Vec3::ONE),
                                         Vec3::RIGHT),
                    Vec3::RIGHT, 0.0f);
}

TEST(MathMat4Test, InverseUndoesTheTransformAndIsZeroWhenSingular)
{
    Matrix4x4 m =
        Mat4::TRS(Vector3(-4.0f, 0.5f, 9.0f), Quat::Euler(30.0f, -60.0f, 10.0f), Vector3(0.5f, 2.0f, 1.0f));
    Vector3 p(3.0f, -2.0f, 7.0f);
    EXPECT_VEC_NEAR(Mat4::MultiplyPoint(Mat4::Inverse(m), Mat4::MultiplyPoint(m, p)), p, 1e-4f);

    // A zero scale on y flattens space and loses that coordinate, so no inverse exists; the agreed
    // answer is the all-zero matrix.
    Matrix4x4 flattened = Mat4::TRS(Vec3::ONE, Quat::IDENTITY, Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Mat4::Inverse(flattened), Matrix4x4(0.0f));
}

TEST(MathMat4Test, MultiplyPointDividesByW)
{
    Matrix4x4 m = Mat4::IDENTITY;
    m[3][3] = 2.0f; // w' = 2 for every point
    EXPECT_VEC_NEAR(Mat4::MultiplyPoint(m, Vector3(2.0f, 4.0f, 6.0f)), Vector3(1.0f, 2.0f, 3.0f), 0.0f);
    // The 3x4 form skips the division by w, so the same point comes back unchanged.
    EXPECT_VEC_NEAR(Mat4::MultiplyPoint3x4(m, Vector3(2.0f, 4.0f, 6.0f)), Vector3(2.0f, 4.0f, 6.0f), 0.0f);

    m[3][3] = 0.0f; // a point at infinity: left undivided instead of becoming inf
    // Only finiteness is required here, as there is no meaningful position to compare with.
    EXPECT_TRUE(MathTest::IsFinite(Mat4::MultiplyPoint(m, Vector3(2.0f, 4.0f, 6.0f))));
}

} // namespace
