#pragma once
// Raises one of four authored events for a quick swipe of the primary pointer (the mouse, or the
// first finger): on release, a movement longer than m_minDist pixels at more than m_minSpeed
// pixels per second that lies within m_maxAngleDiff degrees of left, right, up or down (y up).
// Swipes are timed in real time, so that a paused or slowed game still sees them, and a press
// and release with no time between them is no swipe.

#include "platform/assets/EventBindings.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>

namespace MWGameplay
{

class SwipeDetector : public Engine::Behaviour
{
public:
    enum class SwipeDirection : int32_t
    {
        NONE = 0,
        UP = 1,
        DOWN = 2,
        LEFT = 3,
        RIGHT = 4,
    };

    void Reflect(Engine::Fields& fields) override;

    // The direction a movement of `delta` pixels over `seconds` counts as.
    SwipeDirection Classify(Engine::Vector2 delta, double seconds) const;
    // A press of the primary pointer at `position` at real time `now`.
    void BeginSwipe(Engine::Vector2 position, float now);
    // Its release: classifies the movement since BeginSwipe and raises that direction's event.
    SwipeDirection EndSwipe(Engine::Vector2 position, float now);

    float MaxAngleDiff() const { return m_maxAngleDiff; }
    void SetMaxAngleDiff(float degrees) { m_maxAngleDiff = degrees; }
    float MinDist() const { return m_minDist; }
    void SetMinDist(float pixels) { m_minDist = pixels; }
    float MinSpeed() const { return m_minSpeed; }
    void SetMinSpeed(float pixelsPerSecond) { m_minSpeed = pixelsPerSecond; }
    const Engine::EventBindings<>& OnSwipe(SwipeDirection direction) const;

protected:
    void Update() override;

private:
    float m_maxAngleDiff = 45.0f;
    float m_minDist = 60.0f;
    float m_minSpeed = 1500.0f;
    Engine::EventBindings<> m_onSwipeUp;
    Engine::EventBindings<> m_onSwipeDown;
    Engine::EventBindings<> m_onSwipeLeft;
    Engine::EventBindings<> m_onSwipeRight;
    Engine::Vector2 m_startPos{0.0f, 0.0f};
    float m_mouseDownTime = 0.0f;
    bool m_pressed = false; // a press was seen, so a release has a start to measure from
};

} // namespace MWGameplay
