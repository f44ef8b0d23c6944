#pragma once
// Component-wise closeness of vectors, reported per component by gtest.

#include "platform/core/MathTypes.h"

#include <gtest/gtest.h>

namespace Squad::Testing
{

inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float eps = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

} // namespace Squad::Testing
