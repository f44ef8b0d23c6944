/*
 * Starts listed animation states on an Animator, follows each request until the animator shows it,
 * and reports its end through a one-shot action. PlayAnimation stores the request as incoming;
 * Update promotes it to active through Activate once the current state's hash matches, and later
 * detects the end. Activate also works out which position axes the state drives, and LateUpdate
 * shifts or blends just those axes, using the start position that PlayAnimation captured. OnEnable
 * resumes from the layer, hash and clip time that these steps left behind.
 */
#include "framework/core/UI/UIAnimator.h"

#include "platform/animation/AnimatorController.h"
#include "platform/core/Hash.h"
#include "platform/core/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

namespace MWCore::UI
{
namespace
{
constexpr float FIRST_FRAME_HACK_SECONDS = 0.02f;

int32_t ToSigned(uint32_t hash)
{
    // The bits are kept and just read as signed, so 0xFFFFFFFE becomes -2 and two hashes are equal
    // after the cast exactly when they were before it.
    return static_cast<int32_t>(hash);
}

// The axis of local position a property moves: 0, 1, 2, or -1 for none.
int32_t PositionAxis(Engine::AnimatedProperty property)
{
    switch (property)
    {
    case Engine::AnimatedProperty::LOCAL_POSITION_X:
        return 0;
    case Engine::AnimatedProperty::LOCAL_POSITION_Y:
        return 1;
    case Engine::AnimatedProperty::LOCAL_POSITION_Z:
        return 2;
    default:
        return -1;
    }
}
} // namespace

int32_t UIAnimator::UIAnimState::GetAnimNameHash()
{
    // A name whose real hash is -1 looks uncomputed and is hashed again on each call; the result
    // is still right.
    if (animationNameHash == -1)
        animationNameHash = ToSigned(Engine::StringHash(animationName));
    return animationNameHash;
}

void UIAnimator::UIAnimState::Reflect(Engine::Fields& fields)
{
    // The cached hash is left out because it can be worked out from the name.
    fields.Field("animationName", animationName);
    fields.Field("isPositionRelative", isPositionRelative);
    fields.Field("overrideFirstPosition", overrideFirstPosition);
}

void UIAnimator::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_animStates", m_animStates);
    fields.Field("m_animator", m_animator);
    fields.Field("m_useFirstFrameHack", m_useFirstFrameHack);
    fields.Field("m_continueAnimationOnEnable", m_continueAnimationOnEnable);
    fields.Field("m_turnOnAnimatorOnEnable", m_turnOnAnimatorOnEnable);
}

void UIAnimator::Awake()
{
    // An animator that is already assigned wins; the one on the same object is the fallback.
    if (!m_animator.Get())
        m_animator = GetGameObject()->GetComponent<Engine::Animator>();
}

void UIAnimator::OnEnable()
{
    Engine::Animator* animator = m_animator.Get();
    if (!animator)
        return;
    // This assigns the flag instead of just switching on: with the flag false, the animator is
    // disabled here and CanPlayAnimation refuses until it is enabled again.
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    // The time is the normalised one last stored, so a state left at 0.4 resumes at 0.4 and not at
    // its beginning.
    if (m_activeUIAnimState && m_continueAnimationOnEnable)
        animator->Play(m_activeHash, m_layer, m_currentClipTime);
}

void UIAnimator::OnDisable()
{
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetEnabled(false);
}

void UIAnimator::PlayAnimation(std::string_view animationName, std::function<void()> onFinished,
                               float startTime, bool checkIsPlayingFirst, float crossFade, int32_t layer)
{
    // Passing this test also guarantees that the lookup below finds an entry, which is why its
    // result is dereferenced without a null check.
    if (!CanPlayAnimation(animationName))
        return;
    Engine::Animator* animator = m_animator.Get();
    if (checkIsPlayingFirst && animator->GetCurrentStateInfo(layer).IsName(animationName))
        return;
    const UIAnimState* listed = GetAnimStateFromAnimationName(animationName);

    // This is a copy, so renaming or adding list entries while the play is pending does not change
    // what Update waits for.
    m_incomingUIAnimState = *listed;
    m_animFinishedCallback = std::move(onFinished);
    // The position must be taken before the animator poses the new state, since both position
    // modes measure from it.
    m_startPosition = GetTransform()->LocalPosition();
    m_isRelativePosition = listed->isPositionRelative;
    m_isOverrideFirstPosition = listed->overrideFirstPosition;
    m_layer = layer;
    const uint32_t hash = Engine::StringHash(animationName);
    if (crossFade > 0.0f)
        animator->CrossFade(hash, crossFade);
    else
        animator->Play(hash, layer, startTime);
    m_currentClipTime = 0.0f;
    // Until Activate sets this again, LateUpdate uses a blend time of 0, which in override mode
    // holds the animated axes at the start position.
    m_animStarted = false;
}

void UIAnimator::Update()
{
    Engine::Animator* animator = m_animator.Get();
    if (!animator)
        return;
    if (!m_firstUpdateDone)
    {
        // This is set whether or not the hack is on, so switching the hack on after the first
        // Update with an animator has no effect.
        m_firstUpdateDone = true;
        if (m_useFirstFrameHack)
            animator->Evaluate(FIRST_FRAME_HACK_SECONDS);
    }
    const Engine::AnimatorStateInfo current = animator->GetCurrentStateInfo(m_layer);
    m_currentClipTime = current.normalizedTime;

    if (m_incomingUIAnimState)
    {
        UIAnimState& incoming = *m_incomingUIAnimState;
        // The old state can stay current for a while after the request, so the play counts as
        // begun when the animator reports the requested name.
        if (current.valid && ToSigned(current.shortNameHash) == incoming.GetAnimNameHash())
        {
            // Copied first because the reset on the next line destroys the object that `incoming`
            // refers to.
            const UIAnimState state = incoming;
            m_incomingUIAnimState.reset();
            Activate(state, current.shortNameHash);
        }
        // While a request is pending the end test below is skipped; otherwise the end of the old
        // state would run the action that belongs to the new play.
        return;
    }

    if (!m_activeAnimHasFinished)
    {
        // Leaving the state early, for example through a controller transition, counts as its end,
        // so the action still runs.
        const bool otherState =
            !m_activeUIAnimState || !current.valid || current.shortNameHash != m_activeHash;
        // The limit is the smallest positive normal float, so a clip of length zero ends at once.
        const bool emptyClip = current.length <= std::numeric_limits<float>::min();
        if (otherState || current.normalizedTime >= 1.0f || emptyClip)
        {
            m_activeAnimHasFinished = true;
            AnimationFinished();
        }
    }
    // Follows the controller when it moves to another listed state by itself. If "Intro" gives way
    // to a listed "Idle", the block above finishes "Intro" and "Idle" becomes active in the same
    // Update. An unlisted state is ignored and the previous one stays recorded as active.
    if (current.valid && (!m_activeUIAnimState || current.shortNameHash != m_activeHash))
        if (const UIAnimState* listed = FindByHash(current.shortNameHash))
            Activate(*listed, current.shortNameHash);
}

void UIAnimator::Activate(const UIAnimState& state, uint32_t hash)
{
    // The start position is not refreshed here, so a state the controller entered by itself is
    // still measured from the last PlayAnimation.
    m_activeUIAnimState = state;
    m_activeHash = hash;
    m_isRelativePosition = state.isPositionRelative;
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
    m_animatedAxes = AnimatedPositionAxes(hash);
}

std::array<bool, 3> UIAnimator::AnimatedPositionAxes(uint32_t hash) const
{
    std::array<bool, 3> axes{false, false, false};
    const Engine::Animator* animator = m_animator.Get();
    const Engine::AnimatorController* controller = animator ? animator->Controller() : nullptr;
    if (!controller)
        return axes;
    // Every layer is searched and the results are merged, so a name used on two layers yields the
    // axes of both. A state whose one position track is LOCAL_POSITION_Y with an empty path gives
    // {false, true, false}.
    for (const Engine::AnimatorLayer& layer : controller->m_layers)
        for (const Engine::AnimatorState& state : layer.states)
            if (Engine::StringHash(state.name) == hash)
                for (const Engine::AnimationTrack& track : state.tracks)
                    if (const int32_t axis = PositionAxis(track.property); axis >= 0 && track.path.empty())
                        axes[static_cast<size_t>(axis)] = true;
    return axes;
}

void UIAnimator::LateUpdate()
{
    // When both flags are set, relative mode wins in the loop below.
    if (!m_isRelativePosition && !m_isOverrideFirstPosition)
        return;
    if (!m_animatedAxes[0] && !m_animatedAxes[1] && !m_animatedAxes[2])
        return;
    Engine::Animator* animator = m_animator.Get();
    Engine::Transform* transform = GetTransform();
    Engine::Vector3 position = transform->LocalPosition();
    // The time the animator has just shown, not the one read before it advanced.
    const float c = m_animStarted && animator
                        ? Engine::Mathf::Clamp01(animator->GetCurrentStateInfo(m_layer).normalizedTime)
                        : 0.0f;
    for (size_t axis = 0; axis < 3; ++axis)
    {
        if (!m_animatedAxes[axis])
            continue;
        // With a start of 100 and an animated value of 20, relative mode gives 120. Override mode
        // at c = 0.25 gives 20 + 80 * 0.75 = 80, and at c = 1 it gives the animated 20.
        if (m_isRelativePosition)
            position[static_cast<int>(axis)] += m_startPosition[static_cast<int>(axis)];
        else
            position[static_cast<int>(axis)] +=
                (m_startPosition[static_cast<int>(axis)] - position[static_cast<int>(axis)]) * (1.0f - c);
    }
    transform->SetLocalPosition(position);
}

bool UIAnimator::CanPlayAnimation(std::string_view animationName) const
{
    const Engine::Animator* animator = m_animator.Get();
    const Engine::GameObject* object = GetGameObject();
    // A true result does not cover checkIsPlayingFirst, which can still make PlayAnimation return
    // without starting.
    return animator && animator->Enabled() && object->ActiveSelf() && object->ActiveInHierarchy() &&
           HasAnimationStateWithName(animationName);
}

bool UIAnimator::HasAnimationStateWithName(std::string_view stateName) const
{
    return GetAnimStateFromAnimationName(stateName) != nullptr;
}

const UIAnimator::UIAnimState* UIAnimator::GetAnimStateFromAnimationName(std::string_view animationName) const
{
    for (const UIAnimState& state : m_animStates)
        if (state.animationName == animationName)
            return &state;
    return nullptr;
}

// Not const, because comparing may fill in the cached hash of the entries it passes.
const UIAnimator::UIAnimState* UIAnimator::GetAnimStateFromAnimationNameHash(int32_t animationNameHash)
{
    for (UIAnimState& state : m_animStates)
        if (state.GetAnimNameHash() == animationNameHash)
            return &state;
    return nullptr;
}

const UIAnimator::UIAnimState* UIAnimator::FindByHash(uint32_t hash)
{
    return GetAnimStateFromAnimationNameHash(ToSigned(hash));
}

std::string UIAnimator::GetCurrentAnim() const
{
    // The active state is kept after it finishes and while a new request is pending, so this can
    // name a state that has already ended.
    return m_activeUIAnimState ? m_activeUIAnimState->animationName : std::string();
}

void UIAnimator::AddState(std::string_view name)
{
    // Appending can reallocate the list, which invalidates pointers obtained from the lookup
    // methods.
    if (!HasAnimationStateWithName(name))
        m_animStates.push_back(UIAnimState{std::string(name)});
}

void UIAnimator::ChangeAnimaState(int32_t index, std::string_view animationName)
{
    if (index < 0 || static_cast<size_t>(index) >= m_animStates.size())
        throw std::out_of_range("index");
    UIAnimState& state = m_animStates[static_cast<size_t>(index)];
    state.animationName = std::string(animationName);
    // Without this, lookups by hash would go on matching the old name.
    state.animationNameHash = -1;
}

void UIAnimator::SetAnimatorSpeed(float speed)
{
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetSpeed(speed);
}

void UIAnimator::StopAnimator()
{
    // Later PlayAnimation calls are refused until the animator is enabled again.
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetEnabled(false);
}

void UIAnimator::AnimationFinished()
{
    if (!m_animFinishedCallback)
        return;
    // The action is taken out and the member cleared before the call, so an action that starts
    // another play can register a new one without it being wiped afterwards.
    std::function<void()> callback = std::move(m_animFinishedCallback);
    m_animFinishedCallback = nullptr;
    callback();
}

} // namespace MWCore::UI
