/*
 * Builds the framework's timed routines: waits, tweens of a transform, and tweens of plain values
 * reported through a callback. Public tween overloads turn a Type or a Curve into one ease
 * function and pass it to a shared function. Moves, scales and value tweens then run through
 * DurationTween::Run, while rotations have loops of their own here. Transforms are held as
 * TransformRef and resolved again after a wait, because the object may be destroyed between
 * frames. Arguments are taken by value, since a routine outlives the call that made it.
 */
#include "framework/gameplay/Tweens/CoroutineUtils.h"

#include "platform/core/Log.h"
#include "platform/core/Quat.h"

#include <string>

namespace MWGameplay
{
namespace
{
using Engine::Color;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

// Guards the transform tweens against NaN and infinity, which would otherwise spread through the
// interpolation into the transform. The error goes out once, when the tween is asked for, not once
// per frame. Callers must act on false by returning Nothing().
bool FiniteOrReport(const Vector3& a, const Vector3& b, const char* member)
{
    if (TweenMath::IsFinite(a) && TweenMath::IsFinite(b))
        return true;
    Engine::Log::Error(std::string("CoroutineUtils.") + member +
                       ": a start or end value is not finite; the tween does nothing");
    return false;
}

// A rotation has one vector from the caller, its start being read from the transform, so the same
// angles fill both places of the pair check.
bool FiniteOrReport(const Vector3& angles, const char* member)
{
    return FiniteOrReport(angles, angles, member);
}

float CheckedSpeed(float rotationSpeed)
{
    // Written as a negated comparison so that NaN is caught too: NaN > 0 is false, as are 0 > 0
    // and -1 > 0, and each of the three logs the warning.
    if (!(rotationSpeed > 0.0f))
        Engine::Log::Warning("CoroutineUtils.Rotate: rotationSpeed " + std::to_string(rotationSpeed) +
                             " is not positive; the rotation will not progress");
    // NaN becomes 0, which holds progress at 0; zero and negative speeds go through as they are.
    // Left as NaN, it would turn progress into NaN after the first frame and feed that to the
    // interpolation.
    return std::isnan(rotationSpeed) ? 0.0f : rotationSpeed;
}

void SetPosition(Transform& transform, bool isLocal, const Vector3& position)
{
    if (isLocal)
        transform.SetLocalPosition(position);
    else
        transform.SetPosition(position);
}

// The space must agree with the one from which RunRotateTo read its start. Writing a local
// rotation as a world one would make the object jump whenever its parent is turned.
void SetRotation(Transform& transform, bool isLocal, const Quaternion& rotation)
{
    if (isLocal)
        transform.SetLocalRotation(rotation);
    else
        transform.SetRotation(rotation);
}

// The value callback of a value tween, which the tween cannot do without.
template <class Value, class Callback> auto RequiredCallback(Callback callback, const char* member)
{
    // The lambda keeps the member pointer, not a copy of the text, so the text has to outlive the
    // tween; the callers pass string literals, which do.
    return [callback = std::move(callback), member](const Value& value)
    {
        // Tested when a value arrives and not when the tween is made, so a missing callback shows
        // up in the log once the tween is stepped.
        if (!callback)
        {
            Engine::Log::Error(std::string("CoroutineUtils.") + member +
                               ": no value callback was given; the tween stops at its first value");
            // False ends the tween, so the error is logged once instead of on each frame.
            return false;
        }
        callback(value);
        return true;
    };
}

// A tween that only reports its values: `report` gets each one, and returning false ends it.
template <class Value, class Report>
Engine::Routine ReportingTween(const char* member, Value start, Value end, float duration, Report report,
                               MWEase::EaseFunction function, CoroutineUtils::Action finishedCallback,
                               bool clamp, bool unscaledTime)
{
    // NothingToSet fills the slot where transform tweens pass SetEndOnFinish: there is no object
    // here that needs an exact end value written.
    return DurationTween::Run(start, end, TweenMath::CheckedSeconds(duration, member, "duration"),
                              std::move(function), std::move(report), DurationTween::NothingToSet{},
                              std::move(finishedCallback), clamp, unscaledTime);
}

// A tween of a plain value, reported to its required callback.
template <class Value, class Callback>
Engine::Routine ValueTween(const char* member, Value start, Value end, float duration, Callback callback,
                           MWEase::EaseFunction function, CoroutineUtils::Action finishedCallback, bool clamp,
                           bool unscaledTime)
{
    // Value is named explicitly because it cannot be deduced from the callback's type.
    return ReportingTween(member, start, end, duration, RequiredCallback<Value>(std::move(callback), member),
                          std::move(function), std::move(finishedCallback), clamp, unscaledTime);
}

// LerpAlpha of a colour value: the required callback gets the colour with the tweened alpha.
Engine::Routine AlphaOfColour(Color color, float startAlpha, float endAlpha, float duration,
                              CoroutineUtils::ColourCallback valueChangedCallback,
                              MWEase::EaseFunction function, CoroutineUtils::Action finishedCallback,
                              bool clamp, bool unscaledTime)
{
    // The tween runs over a float while the callback takes a colour, so this adapter sits between
    // them. With color (1, 0, 0, 0.2) and a tweened alpha of 0.5 the callback gets (1, 0, 0, 0.5);
    // the alpha in color itself plays no part. The result of inner must be passed on, or a missing
    // callback would not stop the tween.
    auto report = [color, inner = RequiredCallback<Color>(std::move(valueChangedCallback), "LerpAlpha")](
                      float alpha) { return inner(color.WithAlpha(alpha)); };
    return ReportingTween("LerpAlpha", startAlpha, endAlpha, duration, std::move(report), std::move(function),
                          std::move(finishedCallback), clamp, unscaledTime);
}

// The finish of a transform tween: the end value exactly, while the transform lives.
template <class Set> auto SetEndOnFinish(CoroutineUtils::TransformRef transform, Set set, Vector3 end)
{
    // Captures the reference and not a Transform pointer, because this runs at the end of the
    // tween, by which time the object may be gone.
    return [transform, set = std::move(set), end]
    {
        Transform* live = transform.Get();
        // Writes the end value itself, not an eased one. If a curve ends at 0.98, a move from 0 to
        // 10 would stop at 9.8; this write brings it to 10. The result of set is ignored.
        if (live)
            set(*live, end);
        return live != nullptr;
    };
}

// A tween of a transform: `set` puts each value on it, and the end value once more at the finish.
template <class Set>
Engine::Routine TransformTween(const char* member, CoroutineUtils::TransformRef transform, Vector3 start,
                               Vector3 end, float duration, MWEase::EaseFunction function, Set set,
                               CoroutineUtils::VectorCallback onValueChanged,
                               CoroutineUtils::Action finishedCallback, bool clamp, bool unscaledTime)
{
    // set is copied into both the per-frame setter and the finish. It must not be moved into
    // either: the order in which arguments are evaluated is unspecified, so the other could
    // receive an emptied object. The two callbacks are used once each and can be moved.
    return DurationTween::Run(
        start, end, TweenMath::CheckedSeconds(duration, member, "duration"), std::move(function),
        DurationTween::SetOnTarget(transform, set, std::move(onValueChanged)),
        SetEndOnFinish(transform, set, end), std::move(finishedCallback), clamp, unscaledTime);
}
} // namespace

// ---- Waits -----------------------------------------------------------------------------------

Engine::Routine CoroutineUtils::Delay(float delayInSeconds, Action finishedCallback)
{
    // finishedCallback is a by-value parameter, so it is kept in the coroutine frame and is still
    // there when the wait ends.
    co_await Engine::WaitSeconds(TweenMath::CheckedSeconds(delayInSeconds, "Delay", "delayInSeconds"));
    if (finishedCallback)
        finishedCallback();
}

Engine::Routine CoroutineUtils::DelayRealtime(float delayInSeconds, Action finishedCallback)
{
    co_await Engine::WaitRealSeconds(
        TweenMath::CheckedSeconds(delayInSeconds, "DelayRealtime", "delayInSeconds"));
    if (finishedCallback)
        finishedCallback();
}

Engine::Routine CoroutineUtils::WaitFrames(int32_t frames, Action finishedCallback)
{
    // One wait per count: frames = 3 suspends three times, and the callback runs in the step after
    // the third. Zero or a negative count skips the loop, so the callback runs without a wait.
    for (int32_t step = 0; step < frames; ++step)
        co_await Engine::NextFrame();
    if (finishedCallback)
        finishedCallback();
}

Engine::Routine CoroutineUtils::WaitForEndOfFrame(Action finishedCallback)
{
    co_await Engine::EndOfFrame();
    if (finishedCallback)
        finishedCallback();
}

Engine::Routine CoroutineUtils::Nothing()
{
    // The co_return is what makes this a coroutine; without it the function would have no Routine
    // to give back. The result stands in for a tween whose input was rejected: it ends in its
    // first step and calls no callback.
    co_return;
}

// ---- Tweens of a transform -------------------------------------------------------------------

Engine::Routine CoroutineUtils::MoveTo(TransformRef transform, Vector3 origin, Vector3 target, float duration,
                                       Type type, VectorCallback onValueChanged, Action finishedCallback,
                                       bool clamp, bool unscaledTime)
{
    // The false selects world space; MoveToLocal makes the same call with true. As GetEase reduces
    // Type and Curve to a common ease function, a change made in MoveToInternal reaches the four
    // public overloads.
    return MoveToInternal(false, transform, origin, target, duration, MWEase::GetEase(type),
                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::MoveTo(TransformRef transform, Vector3 origin, Vector3 target, float duration,
                                       Curve curve, VectorCallback onValueChanged, Action finishedCallback,
                                       bool clamp, bool unscaledTime)
{
    return MoveToInternal(false, transform, origin, target, duration, MWEase::GetEase(curve),
                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::MoveToLocal(TransformRef transform, Vector3 origin, Vector3 target,
                                            float duration, Type type, VectorCallback onValueChanged,
                                            Action finishedCallback, bool clamp, bool unscaledTime)
{
    return MoveToInternal(true, transform, origin, target, duration, MWEase::GetEase(type),
                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::MoveToLocal(TransformRef transform, Vector3 origin, Vector3 target,
                                            float duration, Curve curve, VectorCallback onValueChanged,
                                            Action finishedCallback, bool clamp, bool unscaledTime)
{
    return MoveToInternal(true, transform, origin, target, duration, MWEase::GetEase(curve),
                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::ScaleTo(TransformRef transform, Vector3 startScale, Vector3 endScale,
                                        float duration, Type type, VectorCallback onValueChanged,
                                        Action finishedCallback, bool clamp, bool unscaledTime)
{
    return ScaleToInternal(transform, startScale, endScale, duration, MWEase::GetEase(type),
                           std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::ScaleTo(TransformRef transform, Vector3 startScale, Vector3 endScale,
                                        float duration, Curve curve, VectorCallback onValueChanged,
                                        Action finishedCallback, bool clamp, bool unscaledTime)
{
    return ScaleToInternal(transform, startScale, endScale, duration, MWEase::GetEase(curve),
                           std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::RotateTo(TransformRef transform, Vector3 targetRot, float duration, Type type,
                                         VectorCallback onValueChanged, Action finishedCallback, bool clamp,
                                         bool unscaledTime)
{
    return RotateToInternal(false, transform, targetRot, duration, MWEase::GetEase(type),
                            std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::RotateTo(TransformRef transform, Vector3 targetRot, float duration,
                                         Curve curve, VectorCallback onValueChanged, Action finishedCallback,
                                         bool clamp, bool unscaledTime)
{
    return RotateToInternal(false, transform, targetRot, duration, MWEase::GetEase(curve),
                            std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::RotateToLocal(TransformRef transform, Vector3 targetRot, float duration,
                                              Type type, VectorCallback onValueChanged,
                                              Action finishedCallback, bool clamp, bool unscaledTime)
{
    return RotateToInternal(true, transform, targetRot, duration, MWEase::GetEase(type),
                            std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::RotateToLocal(TransformRef transform, Vector3 targetRot, float duration,
                                              Curve curve, VectorCallback onValueChanged,
                                              Action finishedCallback, bool clamp, bool unscaledTime)
{
    return RotateToInternal(true, transform, targetRot, duration, MWEase::GetEase(curve),
                            std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::Rotate(TransformRef transform, Vector3 targetRot, float rotationSpeed,
                                       Type type, VectorCallback onValueChanged, Action finishedCallback,
                                       bool unscaledTime)
{
    // Shares the ease lookup with RotateTo but not the timing: RunRotate measures progress by
    // speed, not by elapsed time over a duration.
    return RotateInternal(transform, targetRot, rotationSpeed, MWEase::GetEase(type),
                          std::move(onValueChanged), std::move(finishedCallback), unscaledTime);
}

Engine::Routine CoroutineUtils::Rotate(TransformRef transform, Vector3 targetRot, float rotationSpeed,
                                       Curve curve, VectorCallback onValueChanged, Action finishedCallback,
                                       bool unscaledTime)
{
    return RotateInternal(transform, targetRot, rotationSpeed, MWEase::GetEase(curve),
                          std::move(onValueChanged), std::move(finishedCallback), unscaledTime);
}

Engine::Routine CoroutineUtils::MoveToInternal(bool isLocal, TransformRef transform, Vector3 origin,
                                               Vector3 target, float duration, EaseFunction function,
                                               VectorCallback onValueChanged, Action finishedCallback,
                                               bool clamp, bool unscaledTime)
{
    // Log messages carry this name, so it has to match the public function that the caller used.
    const char* member = isLocal ? "MoveToLocal" : "MoveTo";
    // This is a plain function, not a coroutine, so the check runs when the tween is asked for. On
    // bad input neither callback is called.
    if (!FiniteOrReport(origin, target, member))
        return Nothing();
    return TransformTween(
        member, transform, origin, target, duration, std::move(function),
        [isLocal](Transform& live, const Vector3& position)
        {
            SetPosition(live, isLocal, position);
            // The setter is given a reference, so whether the transform still exists is settled
            // before it is called. It has nothing to refuse and returns true each time.
            return true;
        },
        std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::ScaleToInternal(TransformRef transform, Vector3 startScale, Vector3 endScale,
                                                float duration, EaseFunction function,
                                                VectorCallback onValueChanged, Action finishedCallback,
                                                bool clamp, bool unscaledTime)
{
    if (!FiniteOrReport(startScale, endScale, "ScaleTo"))
        return Nothing();
    return TransformTween(
        "ScaleTo", transform, startScale, endScale, duration, std::move(function),
        [](Transform& live, const Vector3& scale)
        {
            // Scale is written in local space, which is why this function has no isLocal switch,
            // unlike MoveToInternal.
            live.SetLocalScale(scale);
            return true;
        },
        std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::RotateToInternal(bool isLocal, TransformRef transform, Vector3 targetRot,
                                                 float duration, EaseFunction function,
                                                 VectorCallback onValueChanged, Action finishedCallback,
                                                 bool clamp, bool unscaledTime)
{
    const char* member = isLocal ? "RotateToLocal" : "RotateTo";
    // The check cannot move into RunRotateTo: a function that uses co_await or co_return cannot
    // also return a ready-made routine such as Nothing().
    if (!FiniteOrReport(targetRot, member))
        return Nothing();
    // The target angles become a quaternion once, up front. Angles a whole turn apart give the
    // same orientation, so the number of turns asked for is lost.
    return RunRotateTo(isLocal, transform, Engine::Quat::Euler(targetRot), Seconds(duration, member),
                       std::move(function), std::move(onValueChanged), std::move(finishedCallback), clamp,
                       unscaledTime);
}

// Turns from the transform's present rotation to end over duration seconds. Each pass adds the
// frame's time, writes the rotation, reports it and waits a frame; after the loop the exact end is
// written. With duration 1 and frames of 0.4, passes run at 0.4, 0.8 and 1.2, and the finish comes
// one frame later. A duration of 0 skips the loop, so nothing is divided by zero and the end is
// set in the first step.
Engine::Routine CoroutineUtils::RunRotateTo(bool isLocal, TransformRef transform, Quaternion end,
                                            float duration, EaseFunction function,
                                            VectorCallback onValueChanged, Action finishedCallback,
                                            bool clamp, bool unscaledTime)
{
    Transform* live = transform.Get();
    // A transform that is already gone ends the tween quietly: nothing is logged and
    // finishedCallback is not called. The same holds for the two later checks.
    if (!live)
        co_return;
    const Quaternion start = isLocal ? live->LocalRotation() : live->Rotation();
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        elapsed += TweenMath::FrameTime(unscaledTime);
        // The ease function sees the unlimited fraction; only the interpolation is limited.
        const float eased = TweenMath::Ease(function, elapsed / duration);
        // At 1.2 seconds of a 1-second turn the fraction is 1.2. Under a linear ease, clamp holds
        // that at the end rotation, while the unclamped form turns a fifth too far for one frame
        // before the finish corrects it. An ease that rises above 1 on purpose needs clamp off to
        // show.
        const Quaternion rotation =
            clamp ? Engine::Quat::Lerp(start, end, eased) : Engine::Quat::LerpUnclamped(start, end, eased);
        // Fetched again because a frame may have passed since the last use, and the old pointer
        // may refer to a destroyed object.
        live = transform.Get();
        if (!live)
            co_return;
        SetRotation(*live, isLocal, rotation);
        // Reports the rotation just computed, as angles in the same space as the write. The exact
        // end set after the loop is not reported, so the last reported value can differ from it.
        if (onValueChanged)
            onValueChanged(Engine::Quat::EulerAngles(rotation));
        co_await Engine::NextFrame();
    }
    live = transform.Get();
    if (!live)
        co_return;
    SetRotation(*live, isLocal, end);
    // Called after the end rotation is written, so the callback finds the transform in its final
    // state and can start the next tween from there.
    if (finishedCallback)
        finishedCallback();
}

Engine::Routine CoroutineUtils::RotateInternal(TransformRef transform, Vector3 targetRot, float rotationSpeed,
                                               EaseFunction function, VectorCallback onValueChanged,
                                               Action finishedCallback, bool unscaledTime)
{
    if (!FiniteOrReport(targetRot, "Rotate"))
        return Nothing();
    return RunRotate(transform, Engine::Quat::Euler(targetRot), CheckedSpeed(rotationSpeed),
                     std::move(function), std::move(onValueChanged), std::move(finishedCallback),
                     unscaledTime);
}

// Turns to end at a rate, with progress gaining frame time times rotationSpeed. At speed 2 and
// frames of 0.25 it runs 0, 0.5, 1.0: two rotations are written on the way, then end itself. The
// total time is about 1 / rotationSpeed whatever the angle. At speed 0 or below, progress does not
// reach 1, and the loop goes on until the transform is gone or the routine is stopped.
Engine::Routine CoroutineUtils::RunRotate(TransformRef transform, Quaternion end, float rotationSpeed,
                                          EaseFunction function, VectorCallback onValueChanged,
                                          Action finishedCallback, bool unscaledTime)
{
    Transform* live = transform.Get();
    if (!live)
        co_return;
    const Quaternion start = live->Rotation();
    float progress = 0.0f;
    for (;;)
    {
        // Written before the first wait, so the opening pass shows the ease at 0. Progress is
        // below 1 whenever this line runs, because the test at the bottom leaves the loop first.
        live->SetRotation(Engine::Quat::Slerp(start, end, TweenMath::Ease(function, progress)));
        // The angles are read back from the transform, so this must stay after the write;
        // RunRotateTo converts its computed rotation instead.
        if (onValueChanged)
            onValueChanged(live->EulerAngles());
        co_await Engine::NextFrame();
        // Resolved straight after the wait, so that both possible next uses, the write of another
        // pass and the final write after the break, have a pointer fetched in this frame.
        live = transform.Get();
        if (!live)
            co_return;
        progress += TweenMath::FrameTime(unscaledTime) * rotationSpeed;
        if (progress >= 1.0f)
            break;
    }
    // Progress can jump past 1, say from 0.9 to 1.15, so the end is set directly instead of being
    // eased.
    live->SetRotation(end);
    if (finishedCallback)
        finishedCallback();
}

// ---- Tweens of a plain value -----------------------------------------------------------------

Engine::Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                          FloatCallback valueChangedCallback, Action finishedCallback,
                                          Type type, bool clamp, bool unscaledTime)
{
    // LerpFloat takes finishedCallback before the easing, while LerpVector and LerpColour take it
    // after; keep this in mind when changing a call from one to another.
    return LerpFloatInternal(startValue, endValue, duration, std::move(valueChangedCallback),
                             std::move(finishedCallback), MWEase::GetEase(type), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration,
                                          FloatCallback valueChangedCallback, Action finishedCallback,
                                          Curve curve, bool clamp, bool unscaledTime)
{
    return LerpFloatInternal(startValue, endValue, duration, std::move(valueChangedCallback),
                             std::move(finishedCallback), MWEase::GetEase(curve), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpVector(Vector3 startValue, Vector3 endValue, float duration,
                                           VectorCallback valueChangedCallback, Type type,
                                           Action finishedCallback, bool clamp, bool unscaledTime)
{
    return LerpVectorInternal(startValue, endValue, duration, std::move(valueChangedCallback),
                              MWEase::GetEase(type), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpVector(Vector3 startValue, Vector3 endValue, float duration,
                                           VectorCallback valueChangedCallback, Curve curve,
                                           Action finishedCallback, bool clamp, bool unscaledTime)
{
    return LerpVectorInternal(startValue, endValue, duration, std::move(valueChangedCallback),
                              MWEase::GetEase(curve), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpColour(Color startColour, Color endColour, float duration,
                                           ColourCallback valueChangedCallback, Type type,
                                           Action finishedCallback, bool clamp, bool unscaledTime)
{
    return LerpColourInternal(startColour, endColour, duration, std::move(valueChangedCallback),
                              MWEase::GetEase(type), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpColour(Color startColour, Color endColour, float duration,
                                           ColourCallback valueChangedCallback, Curve curve,
                                           Action finishedCallback, bool clamp, bool unscaledTime)
{
    return LerpColourInternal(startColour, endColour, duration, std::move(valueChangedCallback),
                              MWEase::GetEase(curve), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpFloatInternal(float startValue, float endValue, float duration,
                                                  FloatCallback valueChangedCallback, Action finishedCallback,
                                                  EaseFunction function, bool clamp, bool unscaledTime)
{
    // The order changes here: ValueTween wants the ease function before finishedCallback, the
    // reverse of this function's own parameters.
    return ValueTween("LerpFloat", startValue, endValue, duration, std::move(valueChangedCallback),
                      std::move(function), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpVectorInternal(Vector3 startValue, Vector3 endValue, float duration,
                                                   VectorCallback valueChangedCallback, EaseFunction function,
                                                   Action finishedCallback, bool clamp, bool unscaledTime)
{
    return ValueTween("LerpVector", startValue, endValue, duration, std::move(valueChangedCallback),
                      std::move(function), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpColourInternal(Color startColour, Color endColour, float duration,
                                                   ColourCallback valueChangedCallback, EaseFunction function,
                                                   Action finishedCallback, bool clamp, bool unscaledTime)
{
    // ValueTween deduces Value from the two ends, so both must have the same type, and the
    // callback must accept it.
    return ValueTween("LerpColour", startColour, endColour, duration, std::move(valueChangedCallback),
                      std::move(function), std::move(finishedCallback), clamp, unscaledTime);
}

// ---- Alpha of a colour value -----------------------------------------------------------------

Engine::Routine CoroutineUtils::LerpAlpha(Color color, float startAlpha, float endAlpha, float duration,
                                          ColourCallback valueChangedCallback, Curve curve,
                                          Action finishedCallback, bool clamp, bool unscaledTime)
{
    // The callback gets a whole colour, so the caller can assign it as it is without keeping the
    // other channels.
    return AlphaOfColour(color, startAlpha, endAlpha, duration, std::move(valueChangedCallback),
                         MWEase::GetEase(curve), std::move(finishedCallback), clamp, unscaledTime);
}

Engine::Routine CoroutineUtils::LerpAlpha(Color color, float startAlpha, float endAlpha, float duration,
                                          ColourCallback valueChangedCallback, Type type,
                                          Action finishedCallback, bool clamp, bool unscaledTime)
{
    // Both forms meet in AlphaOfColour, so a missing callback is logged under the same name,
    // LerpAlpha, for either.
    return AlphaOfColour(color, startAlpha, endAlpha, duration, std::move(valueChangedCallback),
                         MWEase::GetEase(type), std::move(finishedCallback), clamp, unscaledTime);
}

} // namespace MWGameplay
