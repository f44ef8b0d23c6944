#pragma once
// The step loop that every duration tween shares (positions, scales, plain values, colours and
// alphas). Each step:
//   1. if the elapsed time is already past `duration`, `finish` sets the exact end value where
//      there is one, then `finishedCallback` runs, and the routine ends;
//   2. otherwise the frame time is added, the factor is the eased time fraction
//      (TweenMath::StepFactor), `apply` receives the interpolated value, and the routine waits
//      for the next frame.
// The first value therefore comes from the starting step's frame time, and the last one from a
// fraction of at least 1. `apply` and `finish` return false when their target has gone; the
// routine then ends at once, without the finished callback, as if it had been stopped.

#include "framework/gameplay/Tweens/MWEase.h"
#include "framework/gameplay/Tweens/TweenMath.h"
#include "platform/routines/Routine.h"

#include <functional>
#include <utility>

namespace MWGameplay
{

class DurationTween
{
public:
    DurationTween() = delete;

    // For tweens with no end value of their own to set: finishing only needs the callback.
    struct NothingToSet
    {
        bool operator()() const { return true; }
    };

    // The apply step of a tween on a target held by `handle` (an Engine::Ref): `set` puts each
    // value on the live target (false when it cannot), then `callback`, if any, gets the value.
    // False once the target has gone.
    template <class Handle, class Set, class Callback>
    static auto SetOnTarget(Handle handle, Set set, Callback callback)
    {
        return [handle, set = std::move(set), callback = std::move(callback)](const auto& value)
        {
            auto* live = handle.Get();
            if (!live || !set(*live, value))
                return false;
            if (callback)
                callback(value);
            return true;
        };
    }

    // Apply: bool(const Value&). Finish: bool().
    template <class Value, class Apply, class Finish>
    static Engine::Routine Run(Value start, Value end, float duration, MWEase::EaseFunction ease, Apply apply,
                               Finish finish, std::function<void()> finishedCallback, bool clamp,
                               bool unscaledTime)
    {
        float elapsed = 0.0f;
        for (;;)
        {
            if (elapsed > duration)
            {
                if (finish() && finishedCallback)
                    finishedCallback();
                co_return;
            }
            elapsed += TweenMath::FrameTime(unscaledTime);
            const float factor = TweenMath::StepFactor(ease, elapsed, duration, clamp);
            if (!apply(TweenMath::Lerp(start, end, factor)))
                co_return;
            co_await Engine::NextFrame();
        }
    }
};

} // namespace MWGameplay
