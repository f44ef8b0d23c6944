#pragma once
// The push an explosion gives a body. The formula, with c the centre, p the body's centre of
// mass, r the radius, F the strength and u the upwards modifier:
//
//   d        = |p - c|
//   falloff  = 1 - d / r                     (linear; 1 at the centre, 0 at the radius)
//   origin   = c - (0, u, 0)                 (u > 0 lowers the origin, so pushes lean upwards)
//   dir      = normalise(p - origin), or (0, 1, 0) when |p - origin| < 1e-6
//   push     = F * falloff * dir             when d < r, else zero
//
// A body at the centre is pushed straight up with the full strength. A radius of zero or less,
// and any non-finite input, give no push: nothing is within a radius of zero, and a NaN must not
// reach a velocity. The push is applied at the centre of mass, so it adds no spin.

#include "platform/core/MathTypes.h"

namespace Engine
{

class ExplosionForce
{
public:
    static constexpr float MIN_DIRECTION_LENGTH = 1e-6f;

    static Vector3 Compute(float force, const Vector3& centre, float radius, float upwardsModifier,
                           const Vector3& bodyPosition);
};

} // namespace Engine
