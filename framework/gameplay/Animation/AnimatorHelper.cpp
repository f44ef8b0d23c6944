/*
 * Plays known controller states on several animator layers at once, keeping one record per layer
 * and running that play's action when its state ends. Play validates the request and
 * PlayAnimationInternal records it with the current animation step, then starts it. LateUpdate
 * visits the watched layers, where UpdateLayer moves a request from pending to active through
 * HasEntered and later ends it through FinishActiveState. The list of active keys decides which
 * layers are watched, while the records outlive the watch so that ResumeLayers can restore the
 * states after a disable.
 */
#include "framework/gameplay/Animation/AnimatorHelper.h"

#include "framework/gameplay/Animation/AnimationStepClock.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MWGameplay
{
namespace
{
// Either hash may match, so a state can be known by its short name or by its full path. Invalid
// info matches nothing.
bool IsState(const Engine::AnimatorStateInfo& info, int32_t hash)
{
    const uint32_t wanted = static_cast<uint32_t>(hash);
    return info.valid && (info.shortNameHash == wanted || info.fullPathHash == wanted);
}

// Keeps NaN and infinity out of the times passed to the animator.
float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

void AnimatorHelper::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_continueAnimationOnEnable", m_continueAnimationOnEnable);
    fields.Field("m_turnOnAnimatorOnEnable", m_turnOnAnimatorOnEnable);
    fields.Field("m_animator", m_animator);
    fields.Field("m_animStates", m_animStates);
}

void AnimatorHelper::Awake()
{
    // An animator that is already assigned is kept; otherwise the one on the same object is used.
    if (!m_animator.Get())
        m_animator = GetGameObject()->GetComponent<Engine::Animator>();
}

void AnimatorHelper::OnEnable()
{
    Engine::Animator* animator = m_animator.Get();
    if (!animator)
        return;
    // The animator is set before the layers are resumed, and with the flag false this switches it
    // off.
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    if (m_continueAnimationOnEnable)
        ResumeLayers(*animator);
}

void AnimatorHelper::OnDisable()
{
    // During teardown the animator is left alone.
    if (Engine::World::Get().IsTearingDown())
        return;
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetEnabled(false);
}

// A reset animator (its object was switched off) starts from its default states: each tracked
// layer gets its state back where it was. A layer still being watched goes back to pending with
// its action kept, so that the action runs when the resumed state finishes.
void AnimatorHelper::ResumeLayers(Engine::Animator& animator)
{
    AnimationStepClock& clock = AnimationStepClock::Get();
    clock.EnsureRegistered();
    for (auto& [layer, data] : m_animatorLayerDatas)
    {
        const bool watched = IsWatched(layer);
        if (data.nextAnimationState)
        {
            // Never entered: it starts over from where it was asked to start.
            animator.Play(static_cast<uint32_t>(data.nextAnimationState->GetAnimNameHash()), layer,
                          data.startTime);
            // The step is noted afresh so that HasEntered waits for an evaluation that follows
            // this new Play, not the earlier one.
            data.requestStep = clock.Steps();
            continue;
        }
        if (!data.activeAnimationState)
            continue;
        const float time = FiniteOrZero(data.currentlClipTime);
        animator.Play(static_cast<uint32_t>(data.activeAnimationState->GetAnimNameHash()), layer, time);
        // A layer that is finished or no longer watched just gets its state back; no action is due
        // for it.
        if (!watched || data.animationFinished)
            continue;
        data.nextAnimationState = data.activeAnimationState;
        // Kept so that a second disable before the state is entered again resumes from the same
        // point through the pending branch above.
        data.startTime = time;
        data.requestStep = clock.Steps();
    }
}

bool AnimatorHelper::Play(const std::string& animationName, std::function<void()> onFinished, float startTime,
                          bool checkIsPlayingFirst, float crossFade, int32_t layer)
{
    Engine::Animator* animator = m_animator.Get();
    if (!animator)
    {
        Engine::Log::Error(Describe() + ": Play of '" + animationName + "' refused: there is no Animator");
        return false;
    }
    // This refusal is silent, unlike the missing animator, unknown name and missing controller
    // state, which are logged. Whenever Play returns false, the action is dropped and the layer's
    // existing record is untouched.
    if (!animator->Enabled() || !GetGameObject()->ActiveInHierarchy())
        return false;
    AnimationHelperState* known = GetAnimStateFromAnimationName(animationName);
    if (!known)
    {
        Engine::Log::Error(Describe() + ": Play of '" + animationName +
                           "' refused: it is not one of the known states (m_animStates)");
        return false;
    }
    const int32_t hash = known->GetAnimNameHash();
    // A state the controller lacks could not become current, so its layer would stay pending and
    // its action would not run.
    if (!animator->HasState(layer, static_cast<uint32_t>(hash)))
    {
        Engine::Log::Error(Describe() + ": Play of '" + animationName +
                           "' refused: the controller has no such state on layer " + std::to_string(layer));
        return false;
    }
    // This looks at what the animator shows now. A request made earlier in the same step is not
    // visible yet, so a repeated Play of that state still goes through and replaces the first.
    if (checkIsPlayingFirst && IsState(animator->GetCurrentStateInfo(layer), hash))
        return false;
    // The state is passed by value, so the layer's record does not depend on later changes to the
    // list of known states.
    PlayAnimationInternal(*animator, *known, std::move(onFinished), FiniteOrZero(startTime),
                          FiniteOrZero(crossFade), layer);
    return true;
}

void AnimatorHelper::PlayAnimationInternal(Engine::Animator& animator, AnimationHelperState state,
                                           std::function<void()> onFinished, float startTime, float crossFade,
                                           int32_t layer)
{
    AnimationStepClock& clock = AnimationStepClock::Get();
    clock.EnsureRegistered();
    // The hash must be read before the state is moved into the record below.
    const uint32_t hash = static_cast<uint32_t>(state.GetAnimNameHash());
    // Replaces the layer's record: an action of an earlier Play that has not run is dropped.
    m_animatorLayerDatas.insert_or_assign(
        layer, LayerData(std::move(state), std::move(onFinished), startTime, clock.Steps()));
    AddActiveKey(layer);
    // startTime applies just to the direct Play; a fade does not pass it on.
    if (crossFade > 0.0f)
        animator.CrossFade(hash, crossFade, layer, 0.0f);
    else
        animator.Play(hash, layer, startTime);
}

void AnimatorHelper::LateUpdate()
{
    if (m_activeKeys.empty() || !m_animator.Get())
        return;
    // Actions run during the walk may play states and so change the keys: walk a copy.
    m_passKeys.assign(m_activeKeys.begin(), m_activeKeys.end());
    // A false result means that the animator is gone or the object inactive, perhaps because of an
    // action that has just run. The remaining layers stay watched, so ResumeLayers can pick them
    // up on the next enable.
    for (int32_t layer : m_passKeys)
        if (!UpdateLayer(layer))
            break;
}

bool AnimatorHelper::UpdateLayer(int32_t layer)
{
    Engine::Animator* animator = m_animator.Get();
    if (!animator || !GetGameObject()->ActiveInHierarchy())
        return false;
    auto found = m_animatorLayerDatas.find(layer);
    // An action run for an earlier layer in this walk may have called CancelPendingActions, so a
    // copied key can be stale.
    if (found == m_animatorLayerDatas.end() || !IsWatched(layer))
        return true;
    LayerData& data = found->second;
    const Engine::AnimatorStateInfo info = animator->GetCurrentStateInfo(layer);
    // Stored on each pass because ResumeLayers restarts an active state from this time.
    data.currentlClipTime = info.normalizedTime;
    if (data.nextAnimationState)
    {
        if (HasEntered(*animator, layer, info, data))
            data.SetupNewActiveState(*data.nextAnimationState);
    }
    // A layer still waiting for its requested state is not tested for an end, so the old state
    // running out cannot trigger the new action.
    if (data.nextAnimationState || data.animationFinished || !data.activeAnimationState)
        return true;
    // Three things end a play: the controller has left the state, the normalised time has reached
    // 1, or the state has no length. A state seen at 0.98 in one frame and 1.01 in the next ends
    // in the second.
    const bool left = !IsState(info, data.activeAnimationState->GetAnimNameHash());
    if (left || info.normalizedTime >= 1.0f || info.length <= 0.0f)
        FinishActiveState(layer, data);
    return true;
}

// The controller shows the requested state once it has evaluated since the request, the layer's
// current state is that state, and it is not still fading into it (a fade into the state that is
// playing keeps the old play current until the fade ends).
bool AnimatorHelper::HasEntered(Engine::Animator& animator, int32_t layer,
                                const Engine::AnimatorStateInfo& info, LayerData& data) const
{
    // A request noted at step 7 is rejected while the count is still 7 and can be accepted from 8
    // on. Without this, restarting the state that is already playing would be taken as entered at
    // once, with the old play's time.
    if (AnimationStepClock::Get().Steps() <= data.requestStep)
        return false;
    const int32_t hash = data.nextAnimationState->GetAnimNameHash();
    if (!IsState(info, hash))
        return false;
    // When "On" is faded into while "On" plays, both the current and the next state match, so this
    // stays false until the fade ends. A fade away to some other state does not hold entry back.
    return !(animator.IsInTransition(layer) && IsState(animator.GetNextStateInfo(layer), hash));
}

void AnimatorHelper::FinishActiveState(int32_t layer, LayerData& data)
{
    data.animationFinished = true;
    // The layer must be unwatched before the action runs. If the action plays a new state on this
    // layer, its key is added again; removing the key afterwards would stop that new play from
    // being followed.
    RemoveActiveKey(layer);
    // Moved to a local because a Play inside the action can replace the record, which would
    // destroy the function while it runs.
    std::function<void()> action = std::move(data.animationCompleteCallback);
    data.animationCompleteCallback = nullptr;
    // `data` may be replaced by a Play inside the action: nothing touches it afterwards.
    if (action)
        action();
}

void AnimatorHelper::CancelPendingActions()
{
    // Actions are discarded without being run. The animator plays on and the records keep their
    // states, so a later enable can still restore them.
    for (auto& [layer, data] : m_animatorLayerDatas)
        data.animationCompleteCallback = nullptr;
    m_activeKeys.clear();
}

bool AnimatorHelper::IsWatched(int32_t layer) const
{
    return std::find(m_activeKeys.begin(), m_activeKeys.end(), layer) != m_activeKeys.end();
}

void AnimatorHelper::AddActiveKey(int32_t layer)
{
    // Keeps each layer in the list at most once, which RemoveActiveKey relies on because it erases
    // a single entry.
    if (!IsWatched(layer))
        m_activeKeys.push_back(layer);
}

void AnimatorHelper::RemoveActiveKey(int32_t layer)
{
    auto it = std::find(m_activeKeys.begin(), m_activeKeys.end(), layer);
    if (it != m_activeKeys.end())
        m_activeKeys.erase(it);
}

std::string AnimatorHelper::GetCurrentStateName(int32_t layer) const
{
    auto found = m_animatorLayerDatas.find(layer);
    // The name comes from the layer's record, whereas GetCurrentStateNormalisedTime asks the
    // animator. The two can describe different states once the controller has moved on by itself.
    if (found == m_animatorLayerDatas.end() || !found->second.activeAnimationState)
        return std::string();
    return found->second.activeAnimationState->animationName;
}

float AnimatorHelper::GetCurrentStateNormalisedTime(int32_t layer) const
{
    Engine::Animator* animator = m_animator.Get();
    return animator ? animator->GetCurrentStateInfo(layer).normalizedTime : 0.0f;
}

void AnimatorHelper::SetStates(const std::vector<std::string>& allStates)
{
    // Pointers returned earlier by the lookup methods become invalid here; plays already recorded
    // keep their own copy of the state.
    m_animStates.clear();
    m_animStates.reserve(allStates.size());
    for (const std::string& name : allStates)
    {
        m_animStates.emplace_back(name);
        // Hashing now fills the cache, so later plays and lookups need not do it.
        m_animStates.back().GetAnimNameHash();
    }
}

bool AnimatorHelper::ChangeAnimaState(int32_t index, const std::string& animationName)
{
    // With 3 known states the valid indices are 0 to 2; -1 and 3 are logged and refused, leaving
    // the list unchanged.
    if (index < 0 || static_cast<size_t>(index) >= m_animStates.size())
    {
        Engine::Log::Error(Describe() + ": ChangeAnimaState index " + std::to_string(index) +
                           " is outside the " + std::to_string(m_animStates.size()) + " known state(s)");
        return false;
    }
    m_animStates[index].animationName = animationName;
    // Play finds a state by name but starts it by hash, so a stale hash would start the old state
    // under the new name.
    m_animStates[index].animationNameHash.reset();
    return true;
}

bool AnimatorHelper::HasAnimationStateWithName(std::string_view stateName) const
{
    return std::any_of(m_animStates.begin(), m_animStates.end(),
                       [stateName](const AnimationHelperState& state)
                       { return state.animationName == stateName; });
}

// Returns the first exact match as a pointer into the list, valid until the list is rebuilt.
AnimationHelperState* AnimatorHelper::GetAnimStateFromAnimationName(std::string_view animationName)
{
    for (AnimationHelperState& state : m_animStates)
        if (state.animationName == animationName)
            return &state;
    return nullptr;
}

AnimationHelperState* AnimatorHelper::GetAnimStateFromAnimationNameHash(int32_t animationNameHash)
{
    for (AnimationHelperState& state : m_animStates)
        if (state.GetAnimNameHash() == animationNameHash)
            return &state;
    return nullptr;
}

const std::vector<Engine::AnimatorParameterValue>& AnimatorHelper::GetAnimatorParameters() const
{
    // A static empty list gives the returned reference something lasting to refer to when there is
    // no animator.
    static const std::vector<Engine::AnimatorParameterValue> none;
    Engine::Animator* animator = m_animator.Get();
    return animator ? animator->Parameters() : none;
}

void AnimatorHelper::SetAnimatorSpeed(float speed)
{
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetSpeed(speed);
}

void AnimatorHelper::StopAnimator()
{
    // Until the animator is enabled again, Play returns false without logging.
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetEnabled(false);
}

// Without an animator this and the setters below do nothing and log nothing, unlike Play.
void AnimatorHelper::SetBool(std::string_view key, bool value)
{
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetBool(key, value);
}

void AnimatorHelper::SetInt(std::string_view key, int32_t value)
{
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetInteger(key, value);
}

void AnimatorHelper::SetFloat(std::string_view key, float value)
{
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetFloat(key, value);
}

void AnimatorHelper::SetTrigger(std::string_view key)
{
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetTrigger(key);
}

std::string AnimatorHelper::Describe() const
{
    const Engine::GameObject* owner = GetGameObject();
    return "AnimatorHelper on '" + (owner ? owner->Name() : std::string("?")) + "'";
}

} // namespace MWGameplay
