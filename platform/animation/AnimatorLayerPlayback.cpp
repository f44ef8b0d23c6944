/*
 * Runs one animator layer as a small state machine over a current state, an optional next state
 * and one pending request. Evaluate first applies the request; if that entered a state or began a
 * fade the step ends there, otherwise time advances and, outside a fade, the current state's
 * transitions are tested. Enter and StartFade are the two ways into a state once the layer runs,
 * and a fade ends by moving the next state into the current one. State times are normalised, so 1
 * is one full play, while fades are counted in seconds.
 */
#include "platform/animation/AnimatorLayerPlayback.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{
// Frame times are summed as floats; this keeps five 0.02 s frames from missing a 0.1 s fade.
constexpr float TIME_TOLERANCE = 1e-6f;
} // namespace

// Takes over the bound states and starts at the default one. With states present, defaultState
// must be a valid index, because later steps use it on m_states without a range check.
void AnimatorLayerPlayback::Setup(std::string name, float weight, std::vector<AnimatorRuntimeState> states,
                                  int32_t defaultState)
{
    m_name = std::move(name);
    m_weight = weight;
    m_states = std::move(states);
    m_defaultState = m_states.empty() ? -1 : defaultState;
    Restart();
}

// m_fadeCount is left alone, so a reader comparing counts does not mistake a later fade for one it
// saw before the restart.
void AnimatorLayerPlayback::Restart()
{
    m_current = Playing{m_defaultState, 0.0};
    m_next = Playing{};
    m_fadeSeconds = 0.0f;
    m_fadeElapsed = 0.0f;
    m_request = Request{};
}

// Returns the first match, so of two states with the same name the earlier one is found. The -1
// result must not be passed on to a request, since ClampedTime indexes m_states with it.
int32_t AnimatorLayerPlayback::FindState(uint32_t hash) const
{
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].nameHash == hash || m_states[i].fullPathHash == hash)
            return static_cast<int32_t>(i);
    return -1;
}

void AnimatorLayerPlayback::RequestPlay(int32_t state, float normalizedTime)
{
    m_request = Request{true, false, false, state, 0.0f, normalizedTime};
}

void AnimatorLayerPlayback::RequestCrossFade(int32_t state, float duration, bool inSeconds,
                                             float normalizedOffset)
{
    m_request = Request{true, true, inSeconds, state, duration, normalizedOffset};
}

void AnimatorLayerPlayback::Evaluate(float dt, std::vector<AnimatorParameterValue>& parameters)
{
    // A state entered now shows its requested time until the next evaluation.
    if (ApplyRequest())
        return;
    Advance(dt);
    if (!InTransition())
        FireTransitions(parameters);
}

// Returns true when the layer was put into a state or a fade, which makes Evaluate skip the time
// step. A dropped cross-fade returns false, so the running fade still advances in that evaluation.
bool AnimatorLayerPlayback::ApplyRequest()
{
    if (!m_request.pending)
        return false;
    const Request request = m_request;
    // Cleared before the branches below, so a request that is dropped is used up as well.
    m_request = Request{};
    if (!request.crossFade)
    {
        double time = request.time;
        if (!std::isfinite(request.time))
            time = request.state == m_current.state ? m_current.time : 0.0;
        Enter(request.state, time);
        return true;
    }
    if (InTransition() && m_next.state == request.state)
        return false; // already fading there: the fade goes on undisturbed
    const double offset = std::isfinite(request.time) ? request.time : 0.0;
    float seconds = request.duration;
    // Turns a fraction into seconds with the current state's length: 0.25 of a 2 s state is 0.5 s.
    // With no current state the result is 0, and StartFade then enters the target directly.
    if (!request.inSeconds)
        seconds = m_current.state >= 0 ? request.duration * m_states[m_current.state].length : 0.0f;
    StartFade(request.state, seconds, offset);
    return true;
}

void AnimatorLayerPlayback::Enter(int32_t state, double time)
{
    m_current = Playing{state, ClampedTime(state, time)};
    m_next = Playing{};
    m_fadeSeconds = 0.0f;
    m_fadeElapsed = 0.0f;
}

void AnimatorLayerPlayback::StartFade(int32_t state, float seconds, double offset)
{
    // Written as a negated comparison so that a NaN duration also counts as no fade. A state
    // without a clip has length 0, so its fractional fades end up here too.
    if (m_current.state < 0 || !(seconds > 0.0f))
    {
        Enter(state, offset);
        return;
    }
    // A fade that interrupts another keeps the current state as its source.
    m_next = Playing{state, ClampedTime(state, offset)};
    m_fadeSeconds = seconds;
    m_fadeElapsed = 0.0f;
    // Counted for interrupting fades as well, which tells AnimatorTrackPlayer to record fresh
    // starting values. Direct entries do not count.
    ++m_fadeCount;
}

void AnimatorLayerPlayback::Advance(float dt)
{
    if (m_current.state < 0)
        return;
    AdvanceState(m_current, dt);
    if (!InTransition())
        return;
    AdvanceState(m_next, dt);
    m_fadeElapsed += dt;
    if (m_fadeElapsed + TIME_TOLERANCE >= m_fadeSeconds)
    {
        // The target keeps the time it gained while fading: a 2 s state faded in over 0.5 s from 0
        // at speed 1 becomes current at 0.25, not at 0.
        m_current = m_next;
        m_next = Playing{};
        m_fadeSeconds = 0.0f;
        m_fadeElapsed = 0.0f;
    }
}

// Converts seconds to normalised time: 0.5 s at speed 2 in a 4 s clip adds 0.25. The sum is kept
// in double, so small steps are not lost when a looping state has run for long.
void AnimatorLayerPlayback::AdvanceState(Playing& playing, float dt) const
{
    const AnimatorRuntimeState& state = m_states[playing.state];
    if (state.length <= 0.0f)
    {
        playing.time = 1.0; // nothing to play: finished at once
        return;
    }
    playing.time =
        ClampedTime(playing.state, playing.time + static_cast<double>(dt) * state.speed / state.length);
}

// A looping state has no upper bound, so its time also counts plays, and an exitTime of 2.5 means
// two and a half of them. Other states stop at 1. A negative speed stops at 0 in both cases.
double AnimatorLayerPlayback::ClampedTime(int32_t state, double time) const
{
    if (m_states[state].loop)
        return std::max(time, 0.0);
    return std::clamp(time, 0.0, 1.0);
}

// List order is priority: the first transition that holds fires and the rest are not tested. A
// transition without conditions holds as soon as its exit time, if it has one, is reached.
void AnimatorLayerPlayback::FireTransitions(std::vector<AnimatorParameterValue>& parameters)
{
    if (m_current.state < 0)
        return;
    const AnimatorRuntimeState& state = m_states[m_current.state];
    for (const AnimatorRuntimeTransition& transition : state.transitions)
    {
        if (transition.hasExitTime && m_current.time + TIME_TOLERANCE < transition.exitTime)
            continue;
        bool holds = true;
        for (const AnimatorRuntimeCondition& condition : transition.conditions)
            holds = holds && Holds(condition, parameters);
        if (!holds)
            continue;
        // Triggers are cleared only after the whole transition holds, so one that fails on another
        // condition leaves them set. The vector belongs to the caller, so whoever reads it next
        // sees the cleared trigger.
        for (const AnimatorRuntimeCondition& condition : transition.conditions)
            if (parameters[condition.parameter].definition.type == AnimatorParameterType::TRIGGER)
                parameters[condition.parameter].boolValue = false;
        StartFade(transition.destination, transition.duration * state.length, 0.0);
        return;
    }
}

// The condition's parameter index is used unchecked and must lie within the vector. An INT
// parameter is compared as a float for GREATER and LESS.
bool AnimatorLayerPlayback::Holds(const AnimatorRuntimeCondition& condition,
                                  const std::vector<AnimatorParameterValue>& parameters) const
{
    const AnimatorParameterValue& value = parameters[condition.parameter];
    const float number = value.definition.type == AnimatorParameterType::INT
                             ? static_cast<float>(value.intValue)
                             : value.floatValue;
    switch (condition.mode)
    {
    case AnimatorConditionMode::IF:
        return value.boolValue;
    case AnimatorConditionMode::IF_NOT:
        return !value.boolValue;
    case AnimatorConditionMode::GREATER:
        return number > condition.threshold;
    case AnimatorConditionMode::LESS:
        return number < condition.threshold;
    // The threshold is cut towards zero before comparing, so 2.7 tests for 2.
    case AnimatorConditionMode::EQUALS:
        return value.intValue == static_cast<int32_t>(condition.threshold);
    case AnimatorConditionMode::NOT_EQUAL:
        return value.intValue != static_cast<int32_t>(condition.threshold);
    }
    return false;
}

float AnimatorLayerPlayback::TransitionProgress() const
{
    if (!InTransition() || m_fadeSeconds <= 0.0f)
        return 0.0f;
    return std::clamp(m_fadeElapsed / m_fadeSeconds, 0.0f, 1.0f);
}

AnimatorStateInfo AnimatorLayerPlayback::InfoOf(const Playing& playing) const
{
    // The default info has valid set to false, which makes both IsName and IsFinished answer
    // false.
    if (playing.state < 0)
        return {};
    const AnimatorRuntimeState& state = m_states[playing.state];
    AnimatorStateInfo info;
    info.valid = true;
    info.shortNameHash = state.nameHash;
    info.fullPathHash = state.fullPathHash;
    info.normalizedTime = static_cast<float>(playing.time);
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

ProceduralMotion AnimatorLayerPlayback::MotionOf(const Playing& playing) const
{
    return playing.state >= 0 ? m_states[playing.state].motion : ProceduralMotion::NONE;
}

} // namespace Engine
