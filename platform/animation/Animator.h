#pragma once
// Plays an AnimatorController on a game object: per layer a current state with its normalised
// time, cross-fades to a next state, the controller's parameters and transitions, the states'
// keyframed tracks on the object and its descendants (see AnimatorTrackPlayer), and a
// procedural pose on the object's "Body" child (see ProceduralPose).
//
// Timing. Animators are evaluated at the frame's animation step (after Update, routines and
// tweens, before LateUpdate), each enabled animator on an active object once, with the frame's
// delta time (unscaled with m_unscaledTime) times its speed. Play and CrossFade only record a
// request: the state becomes current (or, for a cross-fade, next) at the following animation
// step, where it starts at its requested time; it advances from the step after that. So a Play
// in an Update is visible in that frame's LateUpdate, and GetCurrentStateInfo in the same Update
// still reports the old state. Of several requests on a layer between two steps the last one
// counts; a cross-fade to the state the layer is already fading to does nothing.
//
// Normalised time: 1 is one full play; it grows past 1 while a looping state loops and stops at
// 1 for one that does not. A state with a zero clip length reads 1 from its first advance on.
// AnimatorStateInfo::IsFinished tells whether one full play is over.
//
// Disabling the component pauses it where it is. Deactivating its object resets it, like a new
// animator (default states, default parameter values), unless m_keepStateOnDisable is set.
// Requests for unknown states or parameters log a warning naming the object and the name, and
// change nothing.

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorLayerPlayback.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/AnimatorTrackPlayer.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Animator : public Behaviour
{
public:
    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();

    ~Animator() override;
    void Reflect(Fields& fields) override;

    AnimatorController* Controller() const { return m_controller.Get(); }
    // Binds the new controller at once (default states, default parameters).
    void SetController(AnimatorController* controller);
    // Rebuilds everything from the controller: default states at time 0, default parameters.
    void Rebind();

    float Speed() const { return m_speed; }
    void SetSpeed(float speed); // finite and >= 0; other values are refused with a warning
    bool UnscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }
    bool KeepStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    // Layers
    int32_t LayerCount();
    std::string GetLayerName(int32_t layer);
    int32_t GetLayerIndex(std::string_view name); // -1 when there is no such layer
    float GetLayerWeight(int32_t layer);
    void SetLayerWeight(int32_t layer, float weight); // limited to [0, 1]
    bool HasState(int32_t layer, uint32_t stateHash);

    // Playing. A layer of -1 means the first layer that has the state. A name may be the state's
    // name or "<layer>.<state>"; a hash is StringHash of either.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = KEEP_TIME);
    void Play(uint32_t stateHash, int32_t layer = -1, float normalizedTime = KEEP_TIME);
    // The fade lasts normalizedDuration times the current state's clip length; the target starts
    // at normalizedOffset. Without a current state (or with a zero duration) it is a Play.
    void CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer = -1,
                   float normalizedOffset = 0.0f);
    void CrossFade(uint32_t stateHash, float normalizedDuration, int32_t layer = -1,
                   float normalizedOffset = 0.0f);
    // The same with the duration and the offset in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int32_t layer = -1,
                              float offsetSeconds = 0.0f);
    void CrossFadeInFixedTime(uint32_t stateHash, float seconds, int32_t layer = -1,
                              float offsetSeconds = 0.0f);

    AnimatorStateInfo GetCurrentStateInfo(int32_t layer);
    // The state being faded to; not valid when the layer is not fading.
    AnimatorStateInfo GetNextStateInfo(int32_t layer);
    bool IsInTransition(int32_t layer);

    // Parameters. Triggers stay set until a transition that tests them fires, or ResetTrigger.
    const std::vector<AnimatorParameterValue>& Parameters();
    void SetBool(std::string_view name, bool value) { SetBool(StringHash(name), value, name); }
    void SetBool(uint32_t hash, bool value) { SetBool(hash, value, {}); }
    bool GetBool(std::string_view name) { return GetBool(StringHash(name), name); }
    bool GetBool(uint32_t hash) { return GetBool(hash, {}); }
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringHash(name), value, name); }
    void SetInteger(uint32_t hash, int32_t value) { SetInteger(hash, value, {}); }
    int32_t GetInteger(std::string_view name) { return GetInteger(StringHash(name), name); }
    int32_t GetInteger(uint32_t hash) { return GetInteger(hash, {}); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringHash(name), value, name); }
    void SetFloat(uint32_t hash, float value) { SetFloat(hash, value, {}); }
    float GetFloat(std::string_view name) { return GetFloat(StringHash(name), name); }
    float GetFloat(uint32_t hash) { return GetFloat(hash, {}); }
    void SetTrigger(std::string_view name) { SetTriggerValue(StringHash(name), true, name); }
    void SetTrigger(uint32_t hash) { SetTriggerValue(hash, true, {}); }
    void ResetTrigger(std::string_view name) { SetTriggerValue(StringHash(name), false, name); }
    void ResetTrigger(uint32_t hash) { SetTriggerValue(hash, false, {}); }

    // One evaluation step of `dt` seconds (before the speed is applied). The animation step
    // calls it; tests may call it directly.
    void Evaluate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureBound();
    // A pooled object coming back: every layer at its default state and weight from the start,
    // every parameter at its default, over the binding already made (no allocation). A controller
    // whose layers changed since is bound anew.
    void RestartBound();
    void BindLayers(AnimatorController& controller);
    void BindParameters(AnimatorController& controller);
    AnimatorRuntimeState BindState(const AnimatorController& controller, const AnimatorLayer& layer,
                                   const AnimatorState& state);
    void BindTransitions(const AnimatorController& controller, const AnimatorLayer& layer,
                         std::vector<AnimatorRuntimeState>& states);
    // The layer a request goes to, with the state's index there; false (after a warning) if none.
    bool ResolveState(uint32_t hash, std::string_view name, int32_t layer, const char* call,
                      int32_t& layerIndex, int32_t& stateIndex);
    void CrossFadeSeconds(uint32_t hash, std::string_view name, float seconds, int32_t layer,
                          float offsetSeconds);
    AnimatorLayerPlayback* LayerAt(int32_t layer, const char* call);
    AnimatorParameterValue* FindParameter(uint32_t hash, std::string_view name, AnimatorParameterType type,
                                          const char* call);
    void SetBool(uint32_t hash, bool value, std::string_view name);
    bool GetBool(uint32_t hash, std::string_view name);
    void SetInteger(uint32_t hash, int32_t value, std::string_view name);
    int32_t GetInteger(uint32_t hash, std::string_view name);
    void SetFloat(uint32_t hash, float value, std::string_view name);
    float GetFloat(uint32_t hash, std::string_view name);
    void SetTriggerValue(uint32_t hash, bool value, std::string_view name);
    void ApplyPose();
    std::string Describe() const;
    static std::string NameForMessage(uint32_t hash, std::string_view name);

    friend class AnimationSystem;

    AssetRef<AnimatorController> m_controller;
    float m_speed = 1.0f;
    bool m_unscaledTime = false;
    bool m_keepStateOnDisable = false;

    bool m_bound = false;
    bool m_restartOnEnable = false; // the object was deactivated: start over when it comes back
    std::vector<AnimatorLayerPlayback> m_layers;
    std::vector<AnimatorParameterValue> m_parameters;
    AnimatorTrackPlayer m_tracks;
    ProceduralPose m_pose;
    size_t m_systemSlot = SIZE_MAX; // position in the animation system's list while live
};

} // namespace Engine
