/*
 * Watches one pointer for a press and a release and raises an event when the movement between them
 * was a swipe. Update polls the input each frame and passes the press to BeginSwipe, which stores
 * the start point and time, and the release to EndSwipe, which measures from them. Classify
 * decides the direction from the thresholds alone and touches no state, so it can be asked without
 * a press.
 */
#include "framework/gameplay/Input/SwipeDetector.h"

#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MWGameplay
{

namespace
{

// The angle between two directions in degrees, worked out in double precision so that a
// diagonal lands exactly on 45.
double AngleDegrees(double ax, double ay, double bx, double by)
{
    // The size of the cross product against the dot product gives 0 to 180 without normalising
    // either vector: (1, 1) against (0, 1) is atan2(1, 1), 45 degrees.
    return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by) * (180.0 / std::numbers::pi);
}

// The mouse, or the first finger when the mouse is not used.
int32_t PrimaryPointer()
{
    // The release frame has to count as mouse use too, or the end of a mouse swipe would be looked
    // for on pointer 1 and missed.
    return Engine::Input::GetMouseButton(0) || Engine::Input::GetMouseButtonDown(0) ||
                   Engine::Input::GetMouseButtonUp(0)
               ? 0
               : 1;
}

} // namespace

void SwipeDetector::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_maxAngleDiff", m_maxAngleDiff);
    fields.Field("m_minDist", m_minDist);
    fields.Field("m_minSpeed", m_minSpeed);
    fields.Field("m_onSwipeUp", m_onSwipeUp);
    fields.Field("m_onSwipeDown", m_onSwipeDown);
    fields.Field("m_onSwipeLeft", m_onSwipeLeft);
    fields.Field("m_onSwipeRight", m_onSwipeRight);
}

void SwipeDetector::Update()
{
    const int32_t pointer = PrimaryPointer();
    const Engine::Vector2 position = Engine::Input::PointerPosition(pointer);
    if (Engine::Input::GetMouseButtonDown(pointer))
        BeginSwipe(position, Engine::Time::RealtimeSinceStartup());
    else if (Engine::Input::GetMouseButtonUp(pointer))
        EndSwipe(position, Engine::Time::RealtimeSinceStartup());
}

void SwipeDetector::BeginSwipe(Engine::Vector2 position, float now)
{
    m_startPos = position;
    m_mouseDownTime = now;
    m_pressed = true;
}

SwipeDetector::SwipeDirection SwipeDetector::EndSwipe(Engine::Vector2 position, float now)
{
    // A release whose press was not seen has no valid start point; clearing the flag below makes
    // each press good for one swipe.
    if (!m_pressed)
        return SwipeDirection::NONE;
    m_pressed = false;
    const SwipeDirection direction =
        Classify(position - m_startPos, static_cast<double>(now) - m_mouseDownTime);
    if (direction != SwipeDirection::NONE)
        OnSwipe(direction).Invoke();
    return direction;
}

SwipeDetector::SwipeDirection SwipeDetector::Classify(Engine::Vector2 delta, double seconds) const
{
    // No time between press and release would make any movement infinitely fast.
    const double distance = std::hypot(static_cast<double>(delta.x), static_cast<double>(delta.y));
    // The comparisons are negated so that a NaN fails them as well. With the default limits 90
    // pixels in 0.05 s (1800 per second) pass, while the same 90 in 0.1 s (900 per second) do not.
    if (!(seconds > 0.0) || !std::isfinite(distance) || !(distance / seconds > m_minSpeed) ||
        !(distance > m_minDist))
        return SwipeDirection::NONE;
    const double a = AngleDegrees(delta.x, delta.y, -1.0, 0.0);
    if (a < m_maxAngleDiff)
        return SwipeDirection::LEFT;
    // One angle serves both ends of the axis: a movement straight right is 180 degrees from left,
    // so 180 - a is 0. The limits are strict, so at 45 degrees an exact diagonal matches neither
    // axis and gives NONE. Above 45 the ranges overlap and the horizontal test wins, as it comes
    // first.
    if (180.0 - a < m_maxAngleDiff)
        return SwipeDirection::RIGHT;
    const double b = AngleDegrees(delta.x, delta.y, 0.0, 1.0);
    if (b < m_maxAngleDiff)
        return SwipeDirection::UP;
    if (180.0 - b < m_maxAngleDiff)
        return SwipeDirection::DOWN;
    return SwipeDirection::NONE;
}

const Engine::EventBindings<>& SwipeDetector::OnSwipe(SwipeDirection direction) const
{
    switch (direction)
    {
    case SwipeDirection::UP:
        return m_onSwipeUp;
    case SwipeDirection::DOWN:
        return m_onSwipeDown;
    case SwipeDirection::LEFT:
        return m_onSwipeLeft;
    default:
        return m_onSwipeRight;
    }
}

} // namespace MWGameplay
