/*
 * Runs one timed motion and writes its result to a transform each frame. Play and PlayBackwards go
 * through Begin, which sets the run state; Update then feeds the frame time to Step, which moves
 * m_timer on, turns it into a ratio and hands that to Apply. At the end of a pass Step either
 * starts the next loop or goes idle and calls the callback with the time left over. The authored
 * fields stay as they are during a run: direction and loop count are worked on in
 * m_internalReversed and m_currentLoops.
 */
#include "framework/gameplay/Motion/PatternMovement.h"

#include "framework/gameplay/Motion/MotionHelpers.h"
#include "framework/gameplay/Motion/Pattern.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/CurveField.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace MWGameplay
{

void PatternMovement::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_type", m_type);
    fields.Field("m_initial", m_initial);
    fields.Field("m_end", m_end);
    fields.Field("m_pingpong", m_pingpong);
    fields.Field("m_reversed", m_reversed);
    fields.Field("m_duration", m_duration);
    fields.Field("m_loops", m_loops);
    Engine::ReflectCurve(fields, "m_curve", m_curve, "PatternMovement.m_curve");
    fields.Field("m_initialTime", m_initialTime);
    fields.Field("m_timeOffset", m_timeOffset);
    fields.Field("m_playAtStart", m_playAtStart);
    fields.Field("m_spline", m_spline);
    fields.Field("m_rotationDirectionVector", m_rotationDirectionVector);
    fields.Field("m_orientateToSplineDirection", m_orientateToSplineDirection);
    fields.Field("m_directionColour", m_directionColour);
    fields.Field("m_MovementTransform", m_MovementTransform);
    if (fields.IsReading())
    {
        // Timing that is not a number would leave a pass that never ends.
        if (!std::isfinite(m_duration))
            m_duration = 0.0f;
        if (!std::isfinite(m_initialTime))
            m_initialTime = 0.0f;
        if (!std::isfinite(m_timeOffset))
            m_timeOffset = 0.0f;
    }
}

void PatternMovement::Awake()
{
    // A pattern on the same object sequences its movements itself.
    if (GetGameObject()->GetComponent<Pattern>())
    {
        // Awake clears m_playAtStart before Start reads it. Loops would hold back the callback the
        // Pattern waits for, and with a negative count it would never come.
        m_playAtStart = false;
        m_loops = 0;
        m_timeOffset = 0.0f;
        m_pingpong = false;
    }
}

void PatternMovement::Start()
{
    if (m_playAtStart)
        Play(Callback{}, m_timeOffset, 1.0f);
}

void PatternMovement::Update()
{
    Step(Engine::Time::DeltaTime());
}

Engine::Transform* PatternMovement::MovementTransform() const
{
    Engine::Transform* target = m_MovementTransform.Get();
    return target ? target : GetTransform();
}

void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier)
{
    Begin(std::move(callback), timeOffset, speedMultiplier, m_reversed);
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier)
{
    // The flip is against the authored direction, so a movement with m_reversed set runs from
    // m_initial to m_end here.
    Begin(std::move(callback), timeOffset, speedMultiplier, !m_reversed);
}

void PatternMovement::Begin(Callback callback, float timeOffset, float speedMultiplier, bool reversed)
{
    // Times that are not numbers would reach the transform through the ratio.
    if (!std::isfinite(timeOffset))
        timeOffset = 0.0f;
    if (!std::isfinite(speedMultiplier))
        speedMultiplier = 1.0f;
    // A run still in progress is replaced, and its callback is dropped without being called.
    m_callback = std::move(callback);
    m_speedMultiplier = speedMultiplier;
    m_active = true;
    m_internalReversed = reversed;
    m_currentLoops = m_loops;
    // The offset is a head start: with m_initialTime 0.5, m_duration 2 and an offset of 0.3 the
    // timer starts at 0.8 and the pass still ends at 2.5.
    m_timer = m_initialTime + timeOffset;
}

void PatternMovement::Stop(bool reset)
{
    // Stopping does not call the callback, so a chain waiting on it does not move on.
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset)
        return;
    Engine::Transform* moved = MovementTransform();
    switch (m_type)
    {
    case TYPE::ROTATION:
        moved->SetLocalRotation(Engine::Quat::Euler(m_initial));
        break;
    case TYPE::SCALE:
        moved->SetLocalScale(m_initial);
        break;
    case TYPE::POSITION:
        // The same place ratio 0 gives, so a reset does not jump under a scaled parent.
        moved->SetLocalPosition(UnscaledLocal(*moved, m_initial));
        break;
    case TYPE::SPLINE:
        if (m_spline)
            moved->SetPosition(GetSplinePoint(0.0f));
        moved->SetLocalRotation(Engine::Quat::IDENTITY);
        break;
    case TYPE::DELAY:
        break;
    }
}

void PatternMovement::Pause()
{
    m_active = false;
}

void PatternMovement::GrabRotationInitial()
{
    m_initial = MovementTransform()->LocalEulerAngles();
}

void PatternMovement::GrabRotationEnd()
{
    m_end = MovementTransform()->LocalEulerAngles();
}

void PatternMovement::GrabScaleInitial()
{
    m_initial = MovementTransform()->LocalScale();
}

void PatternMovement::GrabScaleEnd()
{
    m_end = MovementTransform()->LocalScale();
}

void PatternMovement::ApplyOffset(const Engine::Vector3& offset)
{
    m_initial += offset;
    m_end += offset;
}

Engine::Vector3 PatternMovement::GetSplinePoint(float t) const
{
    const Spline* spline = m_spline.Get();
    return spline ? spline->GetPoint(t) : Engine::Vector3(0.0f);
}

Engine::Vector3 PatternMovement::GetSplineDirection(float t) const
{
    const Spline* spline = m_spline.Get();
    return spline ? Engine::Vec3::Normalize(spline->GetVelocity(t)) : Engine::Vector3(0.0f);
}

int32_t PatternMovement::GetSplineCount() const
{
    const Spline* spline = m_spline.Get();
    return spline ? spline->CurveCount() : 0;
}

Engine::Vector3 PatternMovement::GetValue(float ratio) const
{
    // A reversed pass swaps the ends and still reads the curve from its start: from 0 to 10 with k
    // 0.25 gives 2.5 forwards and 7.5 reversed. The clamp keeps a curve that overshoots from
    // leaving the range between the two ends.
    const Engine::Vector3& from = m_internalReversed ? m_end : m_initial;
    const Engine::Vector3& to = m_internalReversed ? m_initial : m_end;
    const float k = Engine::Mathf::Clamp01(m_curve.Evaluate(ratio));
    return from + (to - from) * k;
}

void PatternMovement::SplineRotation(float distanceAlongSpline)
{
    Engine::Transform* moved = MovementTransform();
    const Engine::Vector3 direction = GetSplineDirection(distanceAlongSpline);
    // Where the path has no direction (coincident handles) the object keeps its facing.
    if (direction == Engine::Vec3::ZERO)
        return;
    const Engine::Vector3 up = DirectionAxis(*moved, static_cast<int32_t>(m_rotationDirectionVector));
    moved->LookAt(moved->Position() + direction, up);
}

Engine::Vector3 PatternMovement::UnscaledLocal(const Engine::Transform& moved,
                                               const Engine::Vector3& value) const
{
    const Engine::Transform* parent = moved.Parent();
    if (!parent)
        return value;
    // The parent's scale would stretch a local position, so it is divided out: 6 under a parent
    // scaled by 2 becomes 3. Dividing by an axis of zero scale would give infinity or NaN.
    const Engine::Vector3 scale = parent->LossyScale();
    Engine::Vector3 local = value;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(scale[axis]) > Engine::Mathf::EPSILON)
            local[axis] /= scale[axis];
    }
    return local;
}

void PatternMovement::Apply(float ratio)
{
    Engine::Transform* moved = MovementTransform();
    switch (m_type)
    {
    case TYPE::ROTATION:
        moved->SetLocalRotation(Engine::Quat::Euler(GetValue(ratio)));
        break;
    case TYPE::SCALE:
        moved->SetLocalScale(GetValue(ratio));
        break;
    case TYPE::POSITION:
        moved->SetLocalPosition(UnscaledLocal(*moved, GetValue(ratio)));
        break;
    case TYPE::SPLINE:
    {
        if (!m_spline)
            break;
        // Not limited: the spline itself holds its ends for parameters outside [0, 1].
        const float u = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
        moved->SetPosition(GetSplinePoint(u));
        if (m_orientateToSplineDirection)
            SplineRotation(u);
        break;
    }
    case TYPE::DELAY:
        break;
    }
}

void PatternMovement::Step(float deltaTime)
{
    if (!m_active)
        return;
    // The timer starts at m_initialTime, so adding it here keeps the pass m_duration long whatever
    // the phase.
    const float passEnd = m_duration + m_initialTime;
    if (m_timer < passEnd)
    {
        m_timer += deltaTime * m_speedMultiplier;
        float local = m_timer;
        // With m_duration 2 and m_initialTime 0.5 a timer of 2.2 becomes 0.2, ratio 0.1, and the
        // pass ends at ratio 0.25, where it began. Without a phase the overshoot of the last frame
        // is cut to ratio 1 below.
        if (m_timer > m_duration && m_initialTime > 0.0f)
            local -= m_duration; // the phase wraps back to the start of the cycle
        if (m_type != TYPE::DELAY)
        {
            const float ratio = m_duration > 0.0f ? std::fmin(local / m_duration, 1.0f) : 1.0f;
            Apply(ratio);
        }
    }
    else if (m_duration <= 0.0f && m_type != TYPE::DELAY)
    {
        Apply(1.0f); // a pass of no length still lands on its end value
    }
    if (m_timer < passEnd)
        return;
    // In the movement's own time, after the speed multiplier: a timer of 2.1 against a pass end of
    // 2 hands on 0.1.
    const float excess = m_timer - passEnd;
    // m_loops counts the passes after the first, so 2 plays three. One Step ends at most one pass;
    // a longer excess is used up by the Steps that follow.
    if (m_currentLoops != 0)
    {
        if (m_currentLoops > 0)
            --m_currentLoops; // a negative count repeats without end
        m_timer = m_initialTime + excess;
        // Only a repeat turns round, so ping-pong has no effect when m_loops is 0.
        if (m_pingpong)
            m_internalReversed = !m_internalReversed;
        return;
    }
    // Cleared before the callback, so that a Play made inside it leaves the movement running.
    m_active = false;
    // The callback may start this movement again (replacing m_callback), so it is moved out
    // first and nothing of the run state is touched after it.
    if (m_callback)
    {
        Callback callback = std::move(m_callback);
        // A moved-from std::function has an unspecified state, so it is emptied by hand.
        m_callback = Callback{};
        callback(excess);
    }
}

} // namespace MWGameplay
