#pragma once
// Small timed routines: waits that call back after a delay, and tweens that drive a position,
// rotation, scale, colour, alpha or plain value from a start to an end over a duration, shaped
// by an easing curve. Each member only builds a routine; a host starts it
// (`behaviour->StartRoutine(...)`, or CoroutineHelper / AutoExtensions for the shared host).
// Its first step runs inside the start, the others once per frame after the frame's updates.
//
// Step semantics of the duration tweens (MoveTo, MoveToLocal, ScaleTo, the Lerp* members): see
// DurationTween.h. In short: the first value already includes the starting frame's time; the
// last comes from a time fraction of at least 1, which with `clamp` is exactly the end value
// (and may come twice); MoveTo and ScaleTo then set exactly the end value; the finished
// callback runs on the step after the last value. Without `clamp` overshooting curves overshoot
// and the last value may lie up to a frame's worth beyond the end.
//
// Every tween exists with an easing `type` and with a designer `curve` (null: linear) at the
// same place in the parameter list; the curve is copied when the call is made. Both forms turn
// their type or curve into an ease function (MWEase::GetEase) and hand it to one builder they
// share: the public *Internal forms, which take the ease function itself, or for the colour and
// alpha targets a private one. Parameter orders differ between groups, as listed.
//
// Sound behaviour the routines add:
// - a target that is destroyed (or a null target) ends the routine at its next step with no
//   further value, no final setting and no finished callback, as a stop through the host does;
// - a zero duration counts as complete: the first step gives the end value, even when the
//   frame adds no time (a negative one finishes at the first step, with no value); a NaN
//   duration or delay counts as 0 (with a warning);
// - an ease result that is not finite (the circular curves past the end) counts as 1, the end;
// - non-finite positions, scales or angles are refused at the call with an error, and the
//   routine then does nothing;
// - a value tween without its value callback logs an error naming the member and stops at its
//   first value, without the finished callback.

#include "framework/gameplay/Tweens/DurationTween.h"
#include "framework/gameplay/Tweens/MWEase.h"
#include "framework/gameplay/Tweens/TweenTargets.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace MWGameplay
{

class CoroutineUtils
{
public:
    // Callbacks; an empty function is an absent callback.
    using Action = std::function<void()>;
    using FloatCallback = std::function<void(float)>;
    using VectorCallback = std::function<void(const Engine::Vector3&)>;
    using ColourCallback = std::function<void(const Engine::Color&)>;
    using Type = MWEase::Type;
    using EaseFunction = MWEase::EaseFunction;
    using TransformRef = Engine::Ref<Engine::Transform>;
    using Curve = const Engine::AnimationCurve*;

    CoroutineUtils() = delete;

    // ---- Waits -------------------------------------------------------------------------------

    // Waits that many seconds of scaled game time (at least until the next frame), then calls
    // back. Frozen while the time scale is 0.
    static Engine::Routine Delay(float delayInSeconds, Action finishedCallback = {});
    // The same in real time.
    static Engine::Routine DelayRealtime(float delayInSeconds, Action finishedCallback = {});
    // Waits for the next frame `frames` times, then calls back; 0 or less calls back at once,
    // within the first step.
    static Engine::Routine WaitFrames(int32_t frames, Action finishedCallback = {});
    // Waits for the end of the current frame (after drawing), then calls back.
    static Engine::Routine WaitForEndOfFrame(Action finishedCallback = {});

    // ---- Tweens of a transform ---------------------------------------------------------------
    // (transform, values, duration, type/curve, onValueChanged, finishedCallback, clamp,
    //  unscaledTime). The value callback receives the new position, scale or Euler angles.

    // World position from `origin` (not the current position) to `target`.
    static Engine::Routine MoveTo(TransformRef transform, Engine::Vector3 origin, Engine::Vector3 target,
                                  float duration, Type type = Type::LINEAR,
                                  VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    static Engine::Routine MoveTo(TransformRef transform, Engine::Vector3 origin, Engine::Vector3 target,
                                  float duration, Curve curve, VectorCallback onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Local position.
    static Engine::Routine MoveToLocal(TransformRef transform, Engine::Vector3 origin, Engine::Vector3 target,
                                       float duration, Type type = Type::LINEAR,
                                       VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                       bool clamp = true, bool unscaledTime = false);
    static Engine::Routine MoveToLocal(TransformRef transform, Engine::Vector3 origin, Engine::Vector3 target,
                                       float duration, Curve curve, VectorCallback onValueChanged = {},
                                       Action finishedCallback = {}, bool clamp = true,
                                       bool unscaledTime = false);
    // Local scale from `startScale`.
    static Engine::Routine ScaleTo(TransformRef transform, Engine::Vector3 startScale,
                                   Engine::Vector3 endScale, float duration, Type type = Type::LINEAR,
                                   VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                   bool clamp = true, bool unscaledTime = false);
    static Engine::Routine ScaleTo(TransformRef transform, Engine::Vector3 startScale,
                                   Engine::Vector3 endScale, float duration, Curve curve,
                                   VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                   bool clamp = true, bool unscaledTime = false);
    // World rotation from the rotation at the first step to the Euler angles `targetRot`
    // (degrees), by normalised linear interpolation. Steps while elapsed < duration (strictly);
    // the ease function gets the unlimited time fraction, `clamp` limits only the
    // interpolation. Then the rotation is set exactly to the target.
    static Engine::Routine RotateTo(TransformRef transform, Engine::Vector3 targetRot, float duration,
                                    Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                    Action finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);
    static Engine::Routine RotateTo(TransformRef transform, Engine::Vector3 targetRot, float duration,
                                    Curve curve, VectorCallback onValueChanged = {},
                                    Action finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);
    // The same on the local rotation.
    static Engine::Routine RotateToLocal(TransformRef transform, Engine::Vector3 targetRot, float duration,
                                         Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                         Action finishedCallback = {}, bool clamp = true,
                                         bool unscaledTime = false);
    static Engine::Routine RotateToLocal(TransformRef transform, Engine::Vector3 targetRot, float duration,
                                         Curve curve, VectorCallback onValueChanged = {},
                                         Action finishedCallback = {}, bool clamp = true,
                                         bool unscaledTime = false);
    // World rotation at a fixed rate: progress grows by frame time x rotationSpeed, so the turn
    // takes 1 / rotationSpeed seconds whatever the angle. The first step applies progress 0;
    // the callback gets the Euler angles read back from the transform. A rotationSpeed that is
    // not positive never progresses (a warning says so).
    static Engine::Routine Rotate(TransformRef transform, Engine::Vector3 targetRot, float rotationSpeed,
                                  Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                  Action finishedCallback = {}, bool unscaledTime = false);
    static Engine::Routine Rotate(TransformRef transform, Engine::Vector3 targetRot, float rotationSpeed,
                                  Curve curve, VectorCallback onValueChanged = {},
                                  Action finishedCallback = {}, bool unscaledTime = false);

    // ---- Tweens of a plain value (the value callback is required) ----------------------------

    static Engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback, Action finishedCallback = {},
                                     Type type = Type::LINEAR, bool clamp = true, bool unscaledTime = false);
    static Engine::Routine LerpFloat(float startValue, float endValue, float duration,
                                     FloatCallback valueChangedCallback, Action finishedCallback, Curve curve,
                                     bool clamp = true, bool unscaledTime = false);
    static Engine::Routine LerpVector(Engine::Vector3 startValue, Engine::Vector3 endValue, float duration,
                                      VectorCallback valueChangedCallback, Type type = Type::LINEAR,
                                      Action finishedCallback = {}, bool clamp = true,
                                      bool unscaledTime = false);
    static Engine::Routine LerpVector(Engine::Vector3 startValue, Engine::Vector3 endValue, float duration,
                                      VectorCallback valueChangedCallback, Curve curve,
                                      Action finishedCallback = {}, bool clamp = true,
                                      bool unscaledTime = false);
    static Engine::Routine LerpColour(Engine::Color startColour, Engine::Color endColour, float duration,
                                      ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                                      Action finishedCallback = {}, bool clamp = true,
                                      bool unscaledTime = false);
    static Engine::Routine LerpColour(Engine::Color startColour, Engine::Color endColour, float duration,
                                      ColourCallback valueChangedCallback, Curve curve,
                                      Action finishedCallback = {}, bool clamp = true,
                                      bool unscaledTime = false);

    // ---- Tweens of a colour on a target ------------------------------------------------------
    // (target, startColour, endColour, duration, type/curve, onValueChanged, finishedCallback,
    //  clamp, unscaledTime). Each step sets the colour on the target, then passes it to
    //  onValueChanged. Targets: see TweenTargets.h.

    template <ColourTarget G>
    static Engine::Routine LerpGraphicColour(G* graphic, Engine::Color startColour, Engine::Color endColour,
                                             float duration, Type type = Type::LINEAR,
                                             ColourCallback onValueChanged = {}, Action finishedCallback = {},
                                             bool clamp = true, bool unscaledTime = false)
    {
        return TargetColour("LerpGraphicColour", graphic, startColour, endColour, duration,
                            MWEase::GetEase(type), std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime);
    }
    template <ColourTarget G>
    static Engine::Routine LerpGraphicColour(G* graphic, Engine::Color startColour, Engine::Color endColour,
                                             float duration, Curve curve, ColourCallback onValueChanged = {},
                                             Action finishedCallback = {}, bool clamp = true,
                                             bool unscaledTime = false)
    {
        return TargetColour("LerpGraphicColour", graphic, startColour, endColour, duration,
                            MWEase::GetEase(curve), std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime);
    }
    template <ColourTarget S>
    static Engine::Routine LerpSpriteColour(S* sprite, Engine::Color startColour, Engine::Color endColour,
                                            float duration, Type type = Type::LINEAR,
                                            ColourCallback onValueChanged = {}, Action finishedCallback = {},
                                            bool clamp = true, bool unscaledTime = false)
    {
        return TargetColour("LerpSpriteColour", sprite, startColour, endColour, duration,
                            MWEase::GetEase(type), std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime);
    }
    template <ColourTarget S>
    static Engine::Routine LerpSpriteColour(S* sprite, Engine::Color startColour, Engine::Color endColour,
                                            float duration, Curve curve, ColourCallback onValueChanged = {},
                                            Action finishedCallback = {}, bool clamp = true,
                                            bool unscaledTime = false)
    {
        return TargetColour("LerpSpriteColour", sprite, startColour, endColour, duration,
                            MWEase::GetEase(curve), std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime);
    }
    template <ColourTarget M>
    static Engine::Routine
    LerpMaterialColour(M* material, Engine::Color startColour, Engine::Color endColour, float duration,
                       Type type = Type::LINEAR, ColourCallback onValueChanged = {},
                       Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false)
    {
        return TargetColour("LerpMaterialColour", material, startColour, endColour, duration,
                            MWEase::GetEase(type), std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime);
    }
    template <ColourTarget M>
    static Engine::Routine LerpMaterialColour(M* material, Engine::Color startColour, Engine::Color endColour,
                                              float duration, Curve curve, ColourCallback onValueChanged = {},
                                              Action finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false)
    {
        return TargetColour("LerpMaterialColour", material, startColour, endColour, duration,
                            MWEase::GetEase(curve), std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime);
    }
    // LerpMaterialColour on the renderer's own material instance, fetched now. The type form
    // has no default type.
    template <RendererTarget R>
    static Engine::Routine LerpRendererColour(R* renderer, Engine::Color startColour, Engine::Color endColour,
                                              float duration, Type type, ColourCallback onValueChanged = {},
                                              Action finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false)
    {
        return TargetColour("LerpRendererColour", MaterialNow(renderer), startColour, endColour, duration,
                            MWEase::GetEase(type), std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime);
    }
    template <RendererTarget R>
    static Engine::Routine
    LerpRendererColour(R* renderer, Engine::Color startColour, Engine::Color endColour, float duration,
                       Curve curve = nullptr, ColourCallback onValueChanged = {},
                       Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false)
    {
        return TargetColour("LerpRendererColour", MaterialNow(renderer), startColour, endColour, duration,
                            MWEase::GetEase(curve), std::move(onValueChanged), std::move(finishedCallback),
                            clamp, unscaledTime);
    }

    // ---- Alpha tweens ------------------------------------------------------------------------

    // Changes nothing: the callback (required) receives `color` with its alpha running from
    // startAlpha to endAlpha.
    static Engine::Routine LerpAlpha(Engine::Color color, float startAlpha, float endAlpha, float duration,
                                     ColourCallback valueChangedCallback, Curve curve,
                                     Action finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);
    static Engine::Routine LerpAlpha(Engine::Color color, float startAlpha, float endAlpha, float duration,
                                     ColourCallback valueChangedCallback, Type type = Type::LINEAR,
                                     Action finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false);

    // A graphic's or material's colour: red, green and blue as read now, alpha tweened. The
    // callback receives the alpha. The curve form has no default curve.
    template <ColourTarget G>
    static Engine::Routine LerpAlpha(G* graphic, float startAlpha, float endAlpha, float duration,
                                     Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false)
    {
        return TargetAlpha("LerpAlpha", graphic, startAlpha, endAlpha, duration, MWEase::GetEase(type),
                           std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <ColourTarget G>
    static Engine::Routine LerpAlpha(G* graphic, float startAlpha, float endAlpha, float duration,
                                     Curve curve, FloatCallback onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false)
    {
        return TargetAlpha("LerpAlpha", graphic, startAlpha, endAlpha, duration, MWEase::GetEase(curve),
                           std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    // The main colour of the renderer's material instance, read now and set on the instance
    // the renderer holds at each step.
    template <RendererTarget R>
    static Engine::Routine LerpAlpha(R* renderer, float startAlpha, float endAlpha, float duration,
                                     Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false)
    {
        return RendererAlpha("LerpAlpha", renderer, startAlpha, endAlpha, duration, MWEase::GetEase(type),
                             std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <RendererTarget R>
    static Engine::Routine LerpAlpha(R* renderer, float startAlpha, float endAlpha, float duration,
                                     Curve curve, FloatCallback onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false)
    {
        return RendererAlpha("LerpAlpha", renderer, startAlpha, endAlpha, duration, MWEase::GetEase(curve),
                             std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    // A canvas group's alpha.
    template <AlphaTarget C>
    static Engine::Routine LerpAlpha(C* canvasGroup, float startAlpha, float endAlpha, float duration,
                                     Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false)
    {
        return GroupAlpha("LerpAlpha", canvasGroup, startAlpha, endAlpha, duration, MWEase::GetEase(type),
                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }
    template <AlphaTarget C>
    static Engine::Routine LerpAlpha(C* canvasGroup, float startAlpha, float endAlpha, float duration,
                                     Curve curve, FloatCallback onValueChanged = {},
                                     Action finishedCallback = {}, bool clamp = true,
                                     bool unscaledTime = false)
    {
        return GroupAlpha("LerpAlpha", canvasGroup, startAlpha, endAlpha, duration, MWEase::GetEase(curve),
                          std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }

    // ---- Internal forms: the ease function in place of type/curve ----------------------------

    static Engine::Routine MoveToInternal(bool isLocal, TransformRef transform, Engine::Vector3 origin,
                                          Engine::Vector3 target, float duration, EaseFunction function,
                                          VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                          bool clamp = true, bool unscaledTime = false);
    static Engine::Routine ScaleToInternal(TransformRef transform, Engine::Vector3 startScale,
                                           Engine::Vector3 endScale, float duration, EaseFunction function,
                                           VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                           bool clamp = true, bool unscaledTime = false);
    static Engine::Routine RotateInternal(TransformRef transform, Engine::Vector3 targetRot,
                                          float rotationSpeed, EaseFunction function,
                                          VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                          bool unscaledTime = false);
    static Engine::Routine RotateToInternal(bool isLocal, TransformRef transform, Engine::Vector3 targetRot,
                                            float duration, EaseFunction function,
                                            VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                            bool clamp = true, bool unscaledTime = false);
    static Engine::Routine LerpFloatInternal(float startValue, float endValue, float duration,
                                             FloatCallback valueChangedCallback, Action finishedCallback,
                                             EaseFunction function, bool clamp = true,
                                             bool unscaledTime = false);
    static Engine::Routine LerpVectorInternal(Engine::Vector3 startValue, Engine::Vector3 endValue,
                                              float duration, VectorCallback valueChangedCallback,
                                              EaseFunction function, Action finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);
    static Engine::Routine LerpColourInternal(Engine::Color startColour, Engine::Color endColour,
                                              float duration, ColourCallback valueChangedCallback,
                                              EaseFunction function, Action finishedCallback = {},
                                              bool clamp = true, bool unscaledTime = false);

private:
    // A routine that ends in its first step, for calls refused at once.
    static Engine::Routine Nothing();
    static float Seconds(float seconds, const char* member)
    {
        return TweenMath::CheckedSeconds(seconds, member, "duration");
    }

    static Engine::Routine RunRotateTo(bool isLocal, TransformRef transform, Engine::Quaternion end,
                                       float duration, EaseFunction function, VectorCallback onValueChanged,
                                       Action finishedCallback, bool clamp, bool unscaledTime);
    static Engine::Routine RunRotate(TransformRef transform, Engine::Quaternion end, float rotationSpeed,
                                     EaseFunction function, VectorCallback onValueChanged,
                                     Action finishedCallback, bool unscaledTime);

    template <RendererTarget R> static MaterialOf<R>* MaterialNow(R* renderer)
    {
        return renderer ? MaterialOwnerAccess<R>::Material(*renderer) : nullptr;
    }

    // A duration tween on a target with no end value of its own to set: it finishes while the
    // target lives.
    template <class T, class Value, class Set, class Callback>
    static Engine::Routine OnTarget(const char* member, Engine::Ref<T> handle, Value start, Value end,
                                    float duration, EaseFunction function, Set set, Callback callback,
                                    Action finishedCallback, bool clamp, bool unscaledTime)
    {
        return DurationTween::Run(
            start, end, Seconds(duration, member), std::move(function),
            DurationTween::SetOnTarget(handle, std::move(set), std::move(callback)),
            [handle] { return handle.IsAlive(); }, std::move(finishedCallback), clamp, unscaledTime);
    }

    // A colour tween of a colour target.
    template <ColourTarget T>
    static Engine::Routine TargetColour(const char* member, T* target, Engine::Color startColour,
                                        Engine::Color endColour, float duration, EaseFunction function,
                                        ColourCallback onValueChanged, Action finishedCallback, bool clamp,
                                        bool unscaledTime)
    {
        auto set = [](T& live, const Engine::Color& colour)
        {
            ColourTargetAccess<T>::Set(live, colour);
            return true;
        };
        return OnTarget(member, Engine::Ref<T>(target), startColour, endColour, duration, std::move(function),
                        set, std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }

    // An alpha tween of a colour target: red, green and blue as they are now.
    template <ColourTarget T>
    static Engine::Routine TargetAlpha(const char* member, T* target, float startAlpha, float endAlpha,
                                       float duration, EaseFunction function, FloatCallback onValueChanged,
                                       Action finishedCallback, bool clamp, bool unscaledTime)
    {
        const Engine::Color base = target ? ColourTargetAccess<T>::Get(*target) : Engine::Color();
        auto set = [base](T& live, float alpha)
        {
            ColourTargetAccess<T>::Set(live, base.WithAlpha(alpha));
            return true;
        };
        return OnTarget(member, Engine::Ref<T>(target), startAlpha, endAlpha, duration, std::move(function),
                        set, std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }

    // An alpha tween of a renderer's material instance: the colour is read now, the instance
    // is fetched from the renderer again at each step.
    template <RendererTarget R>
    static Engine::Routine RendererAlpha(const char* member, R* renderer, float startAlpha, float endAlpha,
                                         float duration, EaseFunction function, FloatCallback onValueChanged,
                                         Action finishedCallback, bool clamp, bool unscaledTime)
    {
        using M = MaterialOf<R>;
        M* material = MaterialNow(renderer);
        const Engine::Color base = material ? ColourTargetAccess<M>::Get(*material) : Engine::Color();
        auto set = [base](R& live, float alpha)
        {
            M* instance = MaterialOwnerAccess<R>::Material(live);
            if (instance)
                ColourTargetAccess<M>::Set(*instance, base.WithAlpha(alpha));
            return instance != nullptr;
        };
        return OnTarget(member, Engine::Ref<R>(renderer), startAlpha, endAlpha, duration, std::move(function),
                        set, std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
    }

    // A canvas group's alpha: the float tween itself, setting the alpha before the callback.
    template <AlphaTarget C>
    static Engine::Routine GroupAlpha(const char* member, C* canvasGroup, float startAlpha, float endAlpha,
                                      float duration, EaseFunction function, FloatCallback onValueChanged,
                                      Action finishedCallback, bool clamp, bool unscaledTime)
    {
        auto set = [](C& live, float alpha)
        {
            AlphaTargetAccess<C>::Set(live, alpha);
            return true;
        };
        return OnTarget(member, Engine::Ref<C>(canvasGroup), startAlpha, endAlpha, duration,
                        std::move(function), set, std::move(onValueChanged), std::move(finishedCallback),
                        clamp, unscaledTime);
    }
};

} // namespace MWGameplay
