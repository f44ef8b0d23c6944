/*
 * Gives GoogleTest readable output and tolerant comparisons for the math types. A comparison macro
 * passes its arguments and their source text to a function that returns an AssertionResult; on
 * failure that function builds its message with testing::PrintToString, which picks up the PrintTo
 * overloads. No state is kept, and the functions are inline so that several test sources can
 * include the header.
 */
#pragma once
// Comparisons for the math tests, written with GLM and plain arithmetic so that they do not
// lean on the helpers under test.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace glm
{
// GoogleTest finds PrintTo by argument-dependent lookup, so an overload has to sit in the
// namespace of the type it prints.
inline void PrintTo(const vec2& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const vec3& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os)
{
    *os << "(x " << q.x << ", y " << q.y << ", z " << q.z << ", w " << q.w << ")";
}
} // namespace glm

namespace Engine
{
inline void PrintTo(const Color& c, std::ostream* os)
{
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace Engine

namespace MathTest
{

inline bool IsFinite(const Engine::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const Engine::Quaternion& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// EXPECT_PRED_FORMAT3 fixes the parameter order: three expression texts, then three values. The
// tolerance text stays unnamed because the message prints the value.
inline testing::AssertionResult VectorsNear(const char* actualText, const char* expectedText, const char*,
                                            const Engine::Vector3& actual, const Engine::Vector3& expected,
                                            float tolerance)
{
    // The bound is per component and inclusive: with tolerance 1 an offset of (1, 1, 1) passes
    // although its length is about 1.73. NaN makes its comparison false and so fails.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actualText << " = " << testing::PrintToString(actual) << ", expected " << expectedText << " = "
           << testing::PrintToString(expected) << " within " << tolerance;
}

inline testing::AssertionResult VectorsNear(const char* actualText, const char* expectedText, const char*,
                                            const Engine::Vector2& actual, const Engine::Vector2& expected,
                                            float tolerance)
{
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actualText << " = " << testing::PrintToString(actual) << ", expected " << expectedText << " = "
           << testing::PrintToString(expected) << " within " << tolerance;
}

// Two quaternions describe the same rotation when they are equal up to sign.
inline testing::AssertionResult SameRotation(const char* actualText, const char* expectedText, const char*,
                                             const Engine::Quaternion& actual,
                                             const Engine::Quaternion& expected, float tolerance)
{
    // Normalizing takes the lengths out, so that only the direction of the two quaternions counts.
    float dot = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
    // 1 - |dot| is 1 minus the cosine of half the angle between the rotations, not an angle: a
    // tolerance of 1e-6 admits about 0.16 degrees.
    if (IsFinite(actual) && 1.0f - dot <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actualText << " = " << testing::PrintToString(actual) << " is not the rotation " << expectedText
           << " = " << testing::PrintToString(expected) << " (|dot| " << dot << ")";
}

} // namespace MathTest

// The macro expands to a direct call, so the argument types choose between the Vector2 and Vector3
// overloads.
#define EXPECT_VEC_NEAR(actual, expected, tolerance)                                                         \
    EXPECT_PRED_FORMAT3(MathTest::VectorsNear, actual, expected, tolerance)
#define EXPECT_SAME_ROTATION(actual, expected, tolerance)                                                    \
    EXPECT_PRED_FORMAT3(MathTest::SameRotation, actual, expected, tolerance)
