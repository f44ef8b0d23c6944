#pragma once
// SmoothDampFloat for angles in degrees: the value turns toward the target the shorter way
// round the circle. The value is not wrapped into [0, 360), so it stays continuous.

#include "framework/gameplay/Math/SmoothDampFloat.h"

namespace MWGameplay
{

class SmoothDampAngle : public SmoothDampFloat
{
public:
    using SmoothDampFloat::SmoothDampFloat;

    float SmoothDamp(float target) override;
};

} // namespace MWGameplay
