/*
 * Pairs the creation of a tween with its launch, so that game code can start a movement, scale,
 * rotation, colour, alpha or number tween with one static call. The colour and alpha wrappers are
 * templates and have their bodies here, where the compiler needs them to instantiate for a target
 * type; the others are defined in the source file. Both kinds end in the private Start. Easing is
 * chosen by overload, and concepts on the target type choose between the colour wrappers. Waits
 * and the vector and colour value tweens have no wrapper here.
 */
#pragma once
// The CoroutineUtils tweens in a form that starts them at once on the shared routine host,
// CoroutineHelper, and returns the handle of the running routine (null if it ended in its first
// step, or if there is no host because the world is being torn down). Parameters and defaults
// are those of the routine each one starts; stop one with CoroutineHelper::Instance()->Stop.

#include "framework/gameplay/Tweens/CoroutineUtils.h"
#include "framework/gameplay/Tweens/TweenTargets.h"
#include "platform/routines/RoutineHandle.h"

#include <utility>

namespace MWGameplay
{

// Most aliases repeat those of CoroutineUtils, so callbacks and curves made for one class fit the
// other without conversion.
class AutoExtensions
{
public:
    using Action = CoroutineUtils::Action;
    using FloatCallback = CoroutineUtils::FloatCallback;
    using VectorCallback = CoroutineUtils::VectorCallback;
    using ColourCallback = CoroutineUtils::ColourCallback;
    using Type = MWEase::Type;
    using TransformRef = CoroutineUtils::TransformRef;
    using Curve = CoroutineUtils::Curve;
    using Handle = Engine::RoutineHandle;

    // The class is a set of static functions with no state, so creating an object of it is ruled
    // out at compile time.
    AutoExtensions() = delete;

    // Type has a default and Curve in the next overload has none, so a call that stops after
    // duration picks this one. Defaults on both would make that call ambiguous.
    static Handle AutoMoveTo(TransformRef transform, Engine::Vector3 origin, Engine::Vector3 target,
                             float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                             Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoMoveTo(TransformRef transform, Engine::Vector3 origin, Engine::Vector3 target,
                             float duration, Curve curve, VectorCallback onValueChanged = {},
                             Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // The two closing bools are easy to mix up: a single trailing true sets clamp, so asking for
    // unscaled time means writing out clamp as well.
    static Handle AutoMoveToLocal(TransformRef transform, Engine::Vector3 origin, Engine::Vector3 target,
                                  float duration, Type type = Type::LINEAR,
                                  VectorCallback onValueChanged = {}, Action finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false);
    static Handle AutoMoveToLocal(TransformRef transform, Engine::Vector3 origin, Engine::Vector3 target,
                                  float duration, Curve curve, VectorCallback onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoScaleTo(TransformRef transform, Engine::Vector3 startScale, Engine::Vector3 endScale,
                              float duration, Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                              Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoScaleTo(TransformRef transform, Engine::Vector3 startScale, Engine::Vector3 endScale,
                              float duration, Curve curve, VectorCallback onValueChanged = {},
                              Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // A rotationSpeed of zero or less logs a warning and gives a tween that does not finish by
    // itself, so the handle is needed to stop it while the transform lives.
    static Handle AutoRotate(TransformRef transform, Engine::Vector3 targetRot, float rotationSpeed,
                             Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                             Action finishedCallback = {}, bool unscaledTime = false);
    // With no clamp in the list, the one closing bool is unscaledTime, unlike in AutoRotateTo,
    // where the first bool is clamp.
    static Handle AutoRotate(TransformRef transform, Engine::Vector3 targetRot, float rotationSpeed,
                             Curve curve, VectorCallback onValueChanged = {}, Action finishedCallback = {},
                             bool unscaledTime = false);
    // If the transform is destroyed during the turn, the routine ends quietly and finishedCallback
    // is not called, so cleanup that must happen cannot hang on that callback alone.
    static Handle AutoRotateTo(TransformRef transform, Engine::Vector3 targetRot, float duration,
                               Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                               Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Handle AutoRotateTo(TransformRef transform, Engine::Vector3 targetRot, float duration, Curve curve,
                               VectorCallback onValueChanged = {}, Action finishedCallback = {},
                               bool clamp = true, bool unscaledTime = false);
    static Handle AutoRotateToLocal(TransformRef transform, Engine::Vector3 targetRot, float duration,
                                    Type type = Type::LINEAR, VectorCallback onValueChanged = {},
                                    Action finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);
    static Handle AutoRotateToLocal(TransformRef transform, Engine::Vector3 targetRot, float duration,
                                    Curve curve, VectorCallback onValueChanged = {},
                                    Action finishedCallback = {}, bool clamp = true,
                                    bool unscaledTime = false);

    // A graphic, sprite or material (LerpGraphicColour, LerpSpriteColour and LerpMaterialColour
    // are the same tween on a colour target).
    template <ColourTarget T>
    static Handle AutoLerpColourTo(T* target, Engine::Color startColour, Engine::Color endColour,
                                   float duration, Type type = Type::LINEAR,
                                   ColourCallback onValueChanged = {}, Action finishedCallback = {},
                                   bool clamp = true, bool unscaledTime = false)
    {
        // T is deduced from the pointer, and the ColourTarget constraint takes this overload out
        // of consideration for types that do not meet it.
        return Start(CoroutineUtils::LerpGraphicColour(target, startColour, endColour, duration, type,
                                                       std::move(onValueChanged), std::move(finishedCallback),
                                                       clamp, unscaledTime));
    }
    // The curve has no default here, so a call without an easing argument resolves to the Type
    // form above.
    template <ColourTarget T>
    static Handle AutoLerpColourTo(T* target, Engine::Color startColour, Engine::Color endColour,
                                   float duration, Curve curve, ColourCallback onValueChanged = {},
                                   Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false)
    {
        return Start(CoroutineUtils::LerpGraphicColour(target, startColour, endColour, duration, curve,
                                                       std::move(onValueChanged), std::move(finishedCallback),
                                                       clamp, unscaledTime));
    }
    // Renderers go to a routine of their own, LerpRendererColour. The defaults are the other way
    // round from the colour targets: type must be given here, and a call without easing goes to
    // the Curve form below.
    template <RendererTarget R>
    static Handle AutoLerpColourTo(R* renderer, Engine::Color startColour, Engine::Color endColour,
                                   float duration, Type type, ColourCallback onValueChanged = {},
                                   Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false)
    {
        return Start(CoroutineUtils::LerpRendererColour(renderer, startColour, endColour, duration, type,
                                                        std::move(onValueChanged),
                                                        std::move(finishedCallback), clamp, unscaledTime));
    }
    // The nullptr default makes this the overload for a call such as AutoLerpColourTo(renderer,
    // from, to, 1.0f). Giving type a default in the form above as well would make that call
    // ambiguous.
    template <RendererTarget R>
    static Handle AutoLerpColourTo(R* renderer, Engine::Color startColour, Engine::Color endColour,
                                   float duration, Curve curve = nullptr, ColourCallback onValueChanged = {},
                                   Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false)
    {
        return Start(CoroutineUtils::LerpRendererColour(renderer, startColour, endColour, duration, curve,
                                                        std::move(onValueChanged),
                                                        std::move(finishedCallback), clamp, unscaledTime));
    }

    // A graphic, material, renderer or canvas group (the matching LerpAlpha).
    template <class T>
    requires ColourTarget<T> || RendererTarget<T> || AlphaTarget<T>
    static Handle AutoLerpAlphaTo(T* target, float startAlpha, float endAlpha, float duration,
                                  Type type = Type::LINEAR, FloatCallback onValueChanged = {},
                                  Action finishedCallback = {}, bool clamp = true, bool unscaledTime = false)
    {
        // Overload resolution inside CoroutineUtils picks the LerpAlpha that fits T. The
        // constraint above is the union of the accepted kinds of target, so an unsuitable type is
        // rejected at the caller's line and not inside this body. onValueChanged receives a float,
        // not a colour.
        return Start(CoroutineUtils::LerpAlpha(target, startAlpha, endAlpha, duration, type,
                                               std::move(onValueChanged), std::move(finishedCallback), clamp,
                                               unscaledTime));
    }
    // The concepts are joined in one constraint, so a type that meets two of them still matches
    // this one template, where separate overloads could compete.
    template <class T>
    requires ColourTarget<T> || RendererTarget<T> || AlphaTarget<T>
    static Handle AutoLerpAlphaTo(T* target, float startAlpha, float endAlpha, float duration, Curve curve,
                                  FloatCallback onValueChanged = {}, Action finishedCallback = {},
                                  bool clamp = true, bool unscaledTime = false)
    {
        return Start(CoroutineUtils::LerpAlpha(target, startAlpha, endAlpha, duration, curve,
                                               std::move(onValueChanged), std::move(finishedCallback), clamp,
                                               unscaledTime));
    }

    // LerpFloat in scaled time.
    static Handle AutoLerpTo(float startValue, float endValue, float duration,
                             FloatCallback valueChangedCallback, Action finishedCallback = {},
                             Type type = Type::LINEAR, bool clamp = true);

private:
    // The template bodies above can call this although it is declared after them, because member
    // bodies are compiled with the whole class known. Defining it in the source file keeps
    // CoroutineHelper out of this header's includes.
    static Handle Start(Engine::Routine routine);
};

} // namespace MWGameplay
