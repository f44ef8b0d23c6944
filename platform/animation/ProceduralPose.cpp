/*
 * Turns a motion name and a normalised time into an offset, and writes that offset onto a bound
 * body. MotionFromName, Evaluate and Blend are pure functions; Bind, Apply and Restore share the
 * remembered rest pose. Bind has to come before Apply, which does nothing without a living body.
 */
#include "platform/animation/ProceduralPose.h"

#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <cctype>
#include <cmath>
#include <string>

namespace Engine
{

namespace
{

constexpr float RUN_BOB_HEIGHT = 0.08f;
constexpr float RUN_LEAN_DEGREES = 10.0f;
constexpr float SHOOT_KICK_DEGREES = -8.0f;
constexpr float JUMP_HOP_HEIGHT = 0.5f;
constexpr float ATTACK_LUNGE_DISTANCE = 0.35f;
constexpr float ATTACK_LEAN_DEGREES = 20.0f;
constexpr float LIE_DOWN_DEGREES = -90.0f;

float Fraction(float t)
{
    // Keeps only the place within the current loop: 2.25 gives 0.25, and -0.25 gives 0.75.
    return t - std::floor(t);
}

// Rises from 0 to 1 and back over one play of a state that does not loop.
float Arc(float t)
{
    // The clamp keeps a time past the end at the arc's end, about 0, instead of swinging negative.
    return std::sin(Mathf::PI * Mathf::Clamp01(t));
}

std::string Squeezed(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char c : name)
        if (c != ' ' && c != '_')
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

} // namespace

ProceduralMotion ProceduralPose::MotionFromName(std::string_view name, bool& known)
{
    known = true;
    const std::string key = Squeezed(name);
    if (key.empty())
        return ProceduralMotion::NONE;
    if (key == "idle")
        return ProceduralMotion::IDLE;
    if (key == "run")
        return ProceduralMotion::RUN;
    if (key == "shoot")
        return ProceduralMotion::SHOOT;
    if (key == "jump")
        return ProceduralMotion::JUMP;
    if (key == "attack")
        return ProceduralMotion::ATTACK;
    if (key == "liedown")
        return ProceduralMotion::LIE_DOWN;
    known = false;
    return ProceduralMotion::NONE;
}

ProceduralPose::Offset ProceduralPose::Evaluate(ProceduralMotion motion, float t)
{
    Offset offset;
    switch (motion)
    {
    case ProceduralMotion::NONE:
    case ProceduralMotion::IDLE:
        break;
    case ProceduralMotion::RUN:
        // The absolute value makes two bobs a loop: the height is 0.08 at t = 0.25 and 0.75, and 0
        // at t = 0 and 0.5.
        offset.position.y = RUN_BOB_HEIGHT * std::abs(std::sin(2.0f * Mathf::PI * Fraction(t)));
        offset.eulerAngles.x = RUN_LEAN_DEGREES;
        break;
    case ProceduralMotion::SHOOT:
        // The kick is strongest as a loop starts and fades linearly: -8 degrees at t = 0, -4 at t
        // = 0.5.
        offset.eulerAngles.x = SHOOT_KICK_DEGREES * (1.0f - Fraction(t));
        break;
    case ProceduralMotion::JUMP:
        offset.position.y = JUMP_HOP_HEIGHT * Arc(t);
        break;
    case ProceduralMotion::ATTACK:
        offset.position.z = ATTACK_LUNGE_DISTANCE * Arc(t);
        offset.eulerAngles.x = ATTACK_LEAN_DEGREES * Arc(t);
        break;
    case ProceduralMotion::LIE_DOWN:
        offset.eulerAngles.x = LIE_DOWN_DEGREES;
        break;
    }
    return offset;
}

ProceduralPose::Offset ProceduralPose::Blend(const Offset& from, const Offset& to, float weight)
{
    const float w = Mathf::Clamp01(weight);
    return Offset{Vec3::LerpUnclamped(from.position, to.position, w),
                  Vec3::LerpUnclamped(from.eulerAngles, to.eulerAngles, w)};
}

void ProceduralPose::Bind(Transform* root)
{
    // Must run before `m_body` changes: it puts the old body back, and when the same body is bound
    // again it keeps a posed transform from being recorded as the rest pose.
    Restore();
    Transform* body = root ? root->Find(BODY_CHILD) : nullptr;
    m_body = Ref<Transform>(body);
    // Restore leaves `m_applied` alone when the old body is gone, so it is cleared here to match
    // the new body's unposed state.
    m_applied = Offset{};
    if (!body)
        return;
    m_restPosition = body->LocalPosition();
    m_restRotation = body->LocalRotation();
}

void ProceduralPose::Apply(const Offset& offset)
{
    Transform* body = m_body.Get();
    if (!body || offset == m_applied)
        return;
    m_applied = offset;
    // Both writes start from the rest pose, not the current one, so repeated calls do not add up.
    body->SetLocalPosition(m_restPosition + offset.position);
    body->SetLocalRotation(m_restRotation * Quat::Euler(offset.eulerAngles));
}

void ProceduralPose::Restore()
{
    Apply(Offset{});
}

} // namespace Engine
