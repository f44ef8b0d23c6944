#pragma once
// The engine's tween library: a float value driven from its current value to an end value, and
// a node jumping to a point. Both run at the frame's tween step (see TweenSystem) and return a
// handle for options and for killing them early.
//
// Bad input is refused with an error and an inactive handle: a missing getter, setter or node,
// non-finite end values or heights. A negative or non-finite duration counts as 0: the tween
// completes at the next tween step with its exact end value.

#include "platform/core/MathTypes.h"
#include "platform/tweens/Ease.h"
#include "platform/tweens/Tween.h"

#include <cstdint>
#include <functional>

namespace Engine
{

class Transform;

class Tweens
{
public:
    static constexpr Ease DEFAULT_EASE = Ease::OUT_QUAD;

    // From getter() (read when the tween starts) to endValue over `duration` seconds; every
    // step passes the value to setter. Eased with DEFAULT_EASE unless SetEase says otherwise.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);

    // Moves the node's world position from where it is when the tween starts to endPosition:
    // the ground track is linear in time (SetEase changes that), and on top of it the node makes
    // `numJumps` hops of height `jumpPower`, landing exactly on endPosition at `duration`. The
    // tween's target is the node's game object, so destroying it kills the jump.
    static Tween Jump(Transform* node, const Vector3& endPosition, float jumpPower, int32_t numJumps,
                      float duration);

    // Tweens running or waiting for their delay.
    static size_t ActiveCount();
};

} // namespace Engine
