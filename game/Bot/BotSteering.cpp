#include "game/Bot/BotSteering.h"

#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace
{
Engine::Vector3 FlatBotVector(const Engine::Vector3& v)
{
    return Engine::Vector3(v.x, 0.0f, v.z);
}
} // namespace

Engine::Vector3 BotSteering::CrowdPush(const Engine::Vector3& from, std::span<const Engine::Vector3> enemies)
{
    Engine::Vector3 push(0.0f);
    for (const Engine::Vector3& enemy : enemies)
    {
        const Engine::Vector3 away = FlatBotVector(from - enemy);
        const float distance = Engine::Vec3::Magnitude(away);
        // An enemy right on top of the squad has no side to be pushed from.
        if (distance >= AVOID_RADIUS || distance < 1e-4f)
            continue;
        push += away * ((1.0f - distance / AVOID_RADIUS) / distance);
    }
    return push;
}

Engine::Vector3 BotSteering::Direction(const Engine::Vector3& from, const Engine::Vector3& goal,
                                       std::span<const Engine::Vector3> enemies)
{
    const Engine::Vector3 pull = Engine::Vec3::Normalize(FlatBotVector(goal - from));
    const Engine::Vector3 push = CrowdPush(from, enemies) * AVOID_WEIGHT;
    if (pull == Engine::Vector3(0.0f))
        return Engine::Vec3::Normalize(push);
    // Only the sideways part, and only so much of it: the squad goes round a crowd but never
    // turns back from its goal, or a crowd between it and the goal would hold it for ever.
    const Engine::Vector3 side =
        Engine::Vec3::ClampMagnitude(push - pull * Engine::Vec3::Dot(push, pull), MAX_SIDEWAYS);
    return Engine::Vec3::Normalize(pull + side);
}

Engine::Vector2 BotSteering::JoystickOffset(const Engine::Vector3& direction, float cameraHeading,
                                            float length)
{
    const Engine::Vector3 flat = Engine::Vec3::Normalize(FlatBotVector(direction));
    const Engine::Vector3 turned =
        Engine::Quat::AngleAxis(cameraHeading, Engine::Vec3::FORWARD) * Engine::Vector3(flat.x, flat.z, 0.0f);
    return Engine::Vector2(turned.x, turned.y) * length;
}

Engine::Vector3 BotSteering::GroundDirection(const Engine::Vector2& offset, float cameraHeading)
{
    const Engine::Vector3 turned = Engine::Quat::AngleAxis(-cameraHeading, Engine::Vec3::FORWARD) *
                                   Engine::Vector3(offset.x, offset.y, 0.0f);
    const Engine::Vector2 direction = Engine::Vec2::Normalize(Engine::Vector2(turned.x, turned.y));
    return Engine::Vector3(direction.x, 0.0f, direction.y);
}
