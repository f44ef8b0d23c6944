#pragma once
// The animation player every animated unit carries beside its Animator. Gameplay code asks it
// to play a state by name, optionally with an action to run once that state has finished; it
// watches the controller after each animation step (in LateUpdate) to tell when a requested
// state has really been entered and when it has finished.
//
// Per layer: idle -> pending (requested, not yet entered) -> active (entered) -> finished
// (action run, layer no longer watched). A new Play on the layer starts the cycle again and
// drops an action that has not run. A state has finished when the layer has left it, its
// normalised time has reached 1 (a looping state after its first play), or its clip has no
// length. Actions run inside LateUpdate and may call Play on any layer.
//
// Only states in the known list (m_animStates, authored to match the controller) can be played.

#include "framework/gameplay/Animation/AnimationHelperState.h"
#include "framework/gameplay/Animation/LayerData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorRuntime.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace MWGameplay
{

class AnimatorHelper : public Engine::Behaviour
{
public:
    using AnimationHelperState = MWGameplay::AnimationHelperState;
    using LayerData = MWGameplay::LayerData;

    void Reflect(Engine::Fields& fields) override;

    // Plays `animationName` on `layer`: at once from `startTime` (normalised), or, with a
    // `crossFade` > 0, fading over that fraction of the current state's length into the state's
    // beginning. `onFinished` runs once when the state has finished. False, and `onFinished`
    // never runs, when the controller is missing or disabled, the object is inactive, the state
    // is unknown (to the known list or to the controller's layer; an error names the object and
    // the state), or `checkIsPlayingFirst` is set and the layer already plays the state.
    bool Play(const std::string& animationName, std::function<void()> onFinished = {}, float startTime = 0.0f,
              bool checkIsPlayingFirst = false, float crossFade = 0.0f, int32_t layer = 0);

    // The state seen entered on `layer`; "" when none, or the layer was never played.
    std::string GetCurrentStateName(int32_t layer) const;
    // The controller's normalised time on `layer`; 0 without a controller.
    float GetCurrentStateNormalisedTime(int32_t layer) const;

    // Replaces the known states, one per name, hashed at once.
    void SetStates(const std::vector<std::string>& allStates);
    // Renames a known state and forgets its hash. False (error logged) for an index outside the list.
    bool ChangeAnimaState(int32_t index, const std::string& animationName);
    bool HasAnimationStateWithName(std::string_view stateName) const;
    // The first known state with that name or hash; null when none. Valid until the list changes.
    AnimationHelperState* GetAnimStateFromAnimationName(std::string_view animationName);
    AnimationHelperState* GetAnimStateFromAnimationNameHash(int32_t animationNameHash);
    const std::vector<AnimationHelperState>& AnimStates() const { return m_animStates; }
    const std::vector<AnimationHelperState>& GetAnimationList() const { return m_animStates; }

    void SetAnimator(Engine::Animator* animator) { m_animator = animator; }
    Engine::Animator* GetAnimator() const { return m_animator.Get(); }
    // The controller's parameters; empty without a controller.
    const std::vector<Engine::AnimatorParameterValue>& GetAnimatorParameters() const;

    void SetAnimatorSpeed(float speed);
    // Disables the controller.
    void StopAnimator();
    // Set the controller parameter of that name; nothing without a controller.
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetTrigger(std::string_view key);

    // Drops every action that has not run and stops watching the layers; the states play on.
    // For a unit that goes back to its pool mid-animation, so that no action of its old life
    // runs in the next.
    void CancelPendingActions();

    const std::map<int32_t, LayerData>& LayerDatas() const { return m_animatorLayerDatas; }
    const std::vector<int32_t>& ActiveKeys() const { return m_activeKeys; }

    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void PlayAnimationInternal(Engine::Animator& animator, AnimationHelperState state,
                               std::function<void()> onFinished, float startTime, float crossFade,
                               int32_t layer);
    // Returns false when the pass must stop (the object went inactive or lost its controller).
    bool UpdateLayer(int32_t layer);
    bool HasEntered(Engine::Animator& animator, int32_t layer, const Engine::AnimatorStateInfo& info,
                    LayerData& data) const;
    void FinishActiveState(int32_t layer, LayerData& data);
    void ResumeLayers(Engine::Animator& animator);
    bool IsWatched(int32_t layer) const;
    void AddActiveKey(int32_t layer);
    void RemoveActiveKey(int32_t layer);
    std::string Describe() const;

    Engine::Ref<Engine::Animator> m_animator;
    std::vector<AnimationHelperState> m_animStates;
    std::map<int32_t, LayerData> m_animatorLayerDatas;
    std::vector<int32_t> m_activeKeys;
    std::vector<int32_t> m_passKeys; // the keys one LateUpdate walks, kept to reuse its storage
};

} // namespace MWGameplay
