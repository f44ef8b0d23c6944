/*
 * Launches the CoroutineUtils tweens in one call. A wrapper builds the matching routine from its
 * arguments and hands it to Start, which passes it to the shared CoroutineHelper and returns the
 * handle. No state is kept here: once a call returns, the tween lives with the host, and the
 * handle is what the caller has left of it. Callbacks travel by move from the caller's argument
 * into the routine. Most wrappers come in two forms, with the easing given as a Type or as a
 * Curve.
 */
#include "framework/gameplay/Tweens/AutoExtensions.h"

#include "framework/gameplay/Tweens/CoroutineHelper.h"

namespace MWGameplay
{

using Engine::Vector3;

// Takes the routine by value and moves it on, so ownership passes one way: wrapper, Start, Run.
// With no host the routine is not handed on and is destroyed when the call ends. The caller then
// gets an empty handle, just as for a tween that ended in its first step, so an empty handle does
// not tell the two cases apart.
AutoExtensions::Handle AutoExtensions::Start(Engine::Routine routine)
{
    // Asked for on each call and not cached, because the host can be gone by the next one; the
    // null test must stay ahead of Run.
    CoroutineHelper* host = CoroutineHelper::Instance();
    return host ? host->Run(std::move(routine)) : Handle{};
}

// MoveTo is evaluated before Start is entered, so its finite check on origin and target logs even
// when there is no host. A NaN in either vector yields a routine that ends at once: the transform
// stays put and finishedCallback is not called.
AutoExtensions::Handle AutoExtensions::AutoMoveTo(TransformRef transform, Vector3 origin, Vector3 target,
                                                  float duration, Type type, VectorCallback onValueChanged,
                                                  Action finishedCallback, bool clamp, bool unscaledTime)
{
    return Start(CoroutineUtils::MoveTo(transform, origin, target, duration, type, std::move(onValueChanged),
                                        std::move(finishedCallback), clamp, unscaledTime));
}

// The curve goes on as given; MoveTo turns it into an ease function, after which both forms follow
// the same path.
AutoExtensions::Handle AutoExtensions::AutoMoveTo(TransformRef transform, Vector3 origin, Vector3 target,
                                                  float duration, Curve curve, VectorCallback onValueChanged,
                                                  Action finishedCallback, bool clamp, bool unscaledTime)
{
    return Start(CoroutineUtils::MoveTo(transform, origin, target, duration, curve, std::move(onValueChanged),
                                        std::move(finishedCallback), clamp, unscaledTime));
}

// Origin and target are in the parent's space here, since the routine writes the local position.
// World coordinates passed by mistake would shift the object by its parent's placement.
AutoExtensions::Handle AutoExtensions::AutoMoveToLocal(TransformRef transform, Vector3 origin, Vector3 target,
                                                       float duration, Type type,
                                                       VectorCallback onValueChanged, Action finishedCallback,
                                                       bool clamp, bool unscaledTime)
{
    return Start(CoroutineUtils::MoveToLocal(transform, origin, target, duration, type,
                                             std::move(onValueChanged), std::move(finishedCallback), clamp,
                                             unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoMoveToLocal(TransformRef transform, Vector3 origin, Vector3 target,
                                                       float duration, Curve curve,
                                                       VectorCallback onValueChanged, Action finishedCallback,
                                                       bool clamp, bool unscaledTime)
{
    return Start(CoroutineUtils::MoveToLocal(transform, origin, target, duration, curve,
                                             std::move(onValueChanged), std::move(finishedCallback), clamp,
                                             unscaledTime));
}

// Both scales are local ones; the routine writes the local scale and there is no world-space form.
AutoExtensions::Handle AutoExtensions::AutoScaleTo(TransformRef transform, Vector3 startScale,
                                                   Vector3 endScale, float duration, Type type,
                                                   VectorCallback onValueChanged, Action finishedCallback,
                                                   bool clamp, bool unscaledTime)
{
    return Start(CoroutineUtils::ScaleTo(transform, startScale, endScale, duration, type,
                                         std::move(onValueChanged), std::move(finishedCallback), clamp,
                                         unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoScaleTo(TransformRef transform, Vector3 startScale,
                                                   Vector3 endScale, float duration, Curve curve,
                                                   VectorCallback onValueChanged, Action finishedCallback,
                                                   bool clamp, bool unscaledTime)
{
    return Start(CoroutineUtils::ScaleTo(transform, startScale, endScale, duration, curve,
                                         std::move(onValueChanged), std::move(finishedCallback), clamp,
                                         unscaledTime));
}

// The float is a speed, not a duration: progress grows by rotationSpeed per second, so 0.5 takes
// about 2 seconds whatever the angle. There is no clamp parameter because the routine leaves its
// loop once progress reaches 1.
AutoExtensions::Handle AutoExtensions::AutoRotate(TransformRef transform, Vector3 targetRot,
                                                  float rotationSpeed, Type type,
                                                  VectorCallback onValueChanged, Action finishedCallback,
                                                  bool unscaledTime)
{
    return Start(CoroutineUtils::Rotate(transform, targetRot, rotationSpeed, type, std::move(onValueChanged),
                                        std::move(finishedCallback), unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotate(TransformRef transform, Vector3 targetRot,
                                                  float rotationSpeed, Curve curve,
                                                  VectorCallback onValueChanged, Action finishedCallback,
                                                  bool unscaledTime)
{
    return Start(CoroutineUtils::Rotate(transform, targetRot, rotationSpeed, curve, std::move(onValueChanged),
                                        std::move(finishedCallback), unscaledTime));
}

// No start rotation is taken; the routine reads it from the transform when its body begins. A
// second rotation started while one is running sets out from wherever the first has got to, and
// both then write the same transform.
AutoExtensions::Handle AutoExtensions::AutoRotateTo(TransformRef transform, Vector3 targetRot, float duration,
                                                    Type type, VectorCallback onValueChanged,
                                                    Action finishedCallback, bool clamp, bool unscaledTime)
{
    return Start(CoroutineUtils::RotateTo(transform, targetRot, duration, type, std::move(onValueChanged),
                                          std::move(finishedCallback), clamp, unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotateTo(TransformRef transform, Vector3 targetRot, float duration,
                                                    Curve curve, VectorCallback onValueChanged,
                                                    Action finishedCallback, bool clamp, bool unscaledTime)
{
    return Start(CoroutineUtils::RotateTo(transform, targetRot, duration, curve, std::move(onValueChanged),
                                          std::move(finishedCallback), clamp, unscaledTime));
}

// Both the start that the routine reads and the target are local rotations, and onValueChanged
// receives local angles.
AutoExtensions::Handle AutoExtensions::AutoRotateToLocal(TransformRef transform, Vector3 targetRot,
                                                         float duration, Type type,
                                                         VectorCallback onValueChanged,
                                                         Action finishedCallback, bool clamp,
                                                         bool unscaledTime)
{
    return Start(CoroutineUtils::RotateToLocal(transform, targetRot, duration, type,
                                               std::move(onValueChanged), std::move(finishedCallback), clamp,
                                               unscaledTime));
}

AutoExtensions::Handle AutoExtensions::AutoRotateToLocal(TransformRef transform, Vector3 targetRot,
                                                         float duration, Curve curve,
                                                         VectorCallback onValueChanged,
                                                         Action finishedCallback, bool clamp,
                                                         bool unscaledTime)
{
    return Start(CoroutineUtils::RotateToLocal(transform, targetRot, duration, curve,
                                               std::move(onValueChanged), std::move(finishedCallback), clamp,
                                               unscaledTime));
}

// There is no target object to write to, so valueChangedCallback is required; an empty one logs an
// error and ends the tween at its first value. finishedCallback comes before type here, as in
// LerpFloat.
AutoExtensions::Handle AutoExtensions::AutoLerpTo(float startValue, float endValue, float duration,
                                                  FloatCallback valueChangedCallback, Action finishedCallback,
                                                  Type type, bool clamp)
{
    // The closing false is unscaledTime. A caller who needs unscaled time has to run LerpFloat on
    // the host directly.
    return Start(CoroutineUtils::LerpFloat(startValue, endValue, duration, std::move(valueChangedCallback),
                                           std::move(finishedCallback), type, clamp, false));
}

} // namespace MWGameplay
