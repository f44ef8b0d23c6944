#pragma once
// The easing curves of the engine's tween library. Each maps a time fraction in [0, 1] to a
// progress fraction with Ease(0) == 0 and Ease(1) == 1; OUT_BACK overshoots 1 on the way.

#include <cstdint>

namespace Engine
{

enum class Ease : int32_t
{
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    OUT_BACK,
    OUT_BOUNCE,
};

class Easing
{
public:
    // `t` is limited to [0, 1] first, so a curve never runs past its ends in time.
    static float Evaluate(Ease ease, float t);
};

} // namespace Engine
