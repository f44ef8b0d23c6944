#pragma once
// Plays named animation states on an interface object (a pop-up's "Intro" and "Outro", a
// switch's "On" and "Off") through the animator beside it, with an optional action that runs once
// when that play has finished, and can make the animation's position relative to where the
// object stood when the play began. Only the states in its own list can be played through it.
//
// A play goes requested (incoming) -> active (seen playing) -> finished. The finish action runs
// inside this component's Update, at most once, and only for the play that registered it; a
// second play before the first has finished replaces the first one's action, which never runs.
// A play that cannot start (animator disabled, object inactive, state not listed, or the state
// already current with checkIsPlayingFirst) does nothing and drops its action.
//
// Position modes, applied in LateUpdate after the animator has written the animated pose:
// relative adds the start position to the animated position; override-first-position blends
// from the start position into the animated one over the state's normalised time. Both apply
// only to the axes of the object's own local position that the state animates: an axis no track
// writes is left alone, rather than pushed by the start position every frame.

#include "platform/animation/Animator.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MWCore::UI
{

class UIAnimator : public Engine::Behaviour
{
public:
    struct UIAnimState
    {
        std::string animationName;
        bool isPositionRelative = false;
        bool overrideFirstPosition = false;
        int32_t animationNameHash = -1; // -1: not computed yet

        // The cached hash of animationName, computed on first use.
        int32_t GetAnimNameHash();
        void Reflect(Engine::Fields& fields);
    };

    void Reflect(Engine::Fields& fields) override;

    // See the header comment. crossFade > 0 fades over that part of the state's length (on the
    // default layer, from the state's start); otherwise the state plays on `layer` from
    // startTime (normalised).
    void PlayAnimation(std::string_view animationName, std::function<void()> onFinished = {},
                       float startTime = 0.0f, bool checkIsPlayingFirst = false, float crossFade = 0.0f,
                       int32_t layer = 0);

    bool HasAnimationStateWithName(std::string_view stateName) const;
    // Whether PlayAnimation(name) would start now: the state is listed, the animator is enabled
    // and the object is active. Callers that must go on (a closing pop-up) test it first.
    bool CanPlayAnimation(std::string_view animationName) const;
    // The first listed state of that name (exact) or hash; null when none.
    const UIAnimState* GetAnimStateFromAnimationName(std::string_view animationName) const;
    const UIAnimState* GetAnimStateFromAnimationNameHash(int32_t animationNameHash);
    // The active state's name; empty when none is active.
    std::string GetCurrentAnim() const;
    const std::vector<UIAnimState>& GetAnimationList() const { return m_animStates; }
    // Appends a state of that name unless one exists.
    void AddState(std::string_view name);
    // Renames the state at index and clears its cached hash; an index outside the list throws
    // std::out_of_range("index").
    void ChangeAnimaState(int32_t index, std::string_view animationName);

    void SetAnimator(Engine::Animator* animator) { m_animator = animator; }
    Engine::Animator* GetAnimator() const { return m_animator.Get(); }
    void SetAnimatorSpeed(float speed);
    void StopAnimator();
    // Runs and clears the pending finish action, if any.
    void AnimationFinished();

    bool UseFirstFrameHack() const { return m_useFirstFrameHack; }
    void SetUseFirstFrameHack(bool use) { m_useFirstFrameHack = use; }
    float CurrentClipTime() const { return m_currentClipTime; }
    const Engine::Vector3& StartPosition() const { return m_startPosition; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Activate(const UIAnimState& state, uint32_t hash);
    // Which axes of the object's own local position the state animates.
    std::array<bool, 3> AnimatedPositionAxes(uint32_t hash) const;
    const UIAnimState* FindByHash(uint32_t hash);

    std::vector<UIAnimState> m_animStates;
    Engine::Ref<Engine::Animator> m_animator;
    bool m_useFirstFrameHack = false;
    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;
    Engine::Vector3 m_startPosition{0.0f, 0.0f, 0.0f};
    bool m_animStarted = false;
    std::function<void()> m_animFinishedCallback;
    std::optional<UIAnimState> m_activeUIAnimState;
    std::optional<UIAnimState> m_incomingUIAnimState;
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
    int32_t m_layer = 0;

    uint32_t m_activeHash = 0;
    std::array<bool, 3> m_animatedAxes{false, false, false};
    bool m_firstUpdateDone = false;
};

} // namespace MWCore::UI
