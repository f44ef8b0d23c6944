#pragma once
// The bot's sense of direction: which way to go on the ground, bent away from nearby enemies,
// and the joystick offset that sends the squad's leader point (or the driven tank) that way.
// The leader turns the joystick's offset by minus the main camera's heading; the offset here is
// the world direction turned back by that heading, so the two cancel.

#include "platform/core/MathTypes.h"

#include <span>

class BotSteering
{
public:
    // Enemies nearer than this to the squad push its path aside.
    static constexpr float AVOID_RADIUS = 6.0f;
    // How strongly a crowd bends the path against the pull of the goal.
    static constexpr float AVOID_WEIGHT = 2.0f;
    // The most a crowd turns the path: tan(45 degrees).
    static constexpr float MAX_SIDEWAYS = 1.0f;

    // The unit direction on the ground (y = 0) from `from` to `goal`, turned aside from the
    // `enemies` within AVOID_RADIUS of `from` (the nearer, the stronger) by at most 45 degrees;
    // with the goal reached, straight away from them; zero when nothing pulls or pushes.
    static Engine::Vector3 Direction(const Engine::Vector3& from, const Engine::Vector3& goal,
                                     std::span<const Engine::Vector3> enemies);
    // The push away from the enemies within AVOID_RADIUS of `from`, in the ground plane; each
    // enemy adds (1 - distance / AVOID_RADIUS) along the line from it to `from`.
    static Engine::Vector3 CrowdPush(const Engine::Vector3& from, std::span<const Engine::Vector3> enemies);
    // The joystick offset in screen pixels (y up) of length `length` that moves the leader along
    // the ground direction `direction`, with the camera heading `cameraHeading` in degrees; zero
    // for a zero direction.
    static Engine::Vector2 JoystickOffset(const Engine::Vector3& direction, float cameraHeading,
                                          float length);
    // The ground direction that the leader takes for a joystick offset (what FlockLeader does).
    static Engine::Vector3 GroundDirection(const Engine::Vector2& offset, float cameraHeading);
};
