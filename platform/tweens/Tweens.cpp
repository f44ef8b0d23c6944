/*
 * Turns a request for a float tween or a node's jump into a filled TweenRecord and moves it into
 * TweenSystem::Start, whose handle goes back to the caller. Input that can't be used is logged and
 * answered with an empty Tween before a record is made, while a bad duration or jump count is
 * corrected and the tween still starts. Nothing is kept here between calls; running tweens live in
 * TweenSystem.
 */
#include "platform/tweens/Tweens.h"

#include "platform/core/FiniteCheck.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/TweenSystem.h"

#include <cmath>
#include <string>

namespace Engine
{

namespace
{

float CheckedDuration(const char* what, float duration)
{
    // Zero is valid and passes without a log; -1, NaN and infinity are logged and become 0.
    if (std::isfinite(duration) && duration >= 0.0f)
        return duration;
    Log::Error(std::string(what) + ": the duration must be a finite number of seconds >= 0, not " +
               std::to_string(duration) + "; the tween completes at once");
    return 0.0f;
}

} // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration)
{
    if (!getter || !setter)
    {
        Log::Error("Tweens.To: a getter and a setter are required; no tween was started");
        return {};
    }
    if (!std::isfinite(endValue))
    {
        Log::Error("Tweens.To: the end value is not finite; no tween was started");
        return {};
    }
    TweenRecord record;
    record.kind = TweenKind::FLOAT;
    record.ease = DEFAULT_EASE;
    record.getter = std::move(getter);
    record.setter = std::move(setter);
    record.endValue = endValue;
    record.duration = CheckedDuration("Tweens.To", duration);
    return TweenSystem::Get().Start(std::move(record));
}

Tween Tweens::Jump(Transform* node, const Vector3& endPosition, float jumpPower, int32_t numJumps,
                   float duration)
{
    if (!node)
    {
        Log::Error("Tweens.Jump: the node is null; no tween was started");
        return {};
    }
    const std::string& name = node->GetGameObject()->Name();
    if (!IsFinite(endPosition) || !std::isfinite(jumpPower))
    {
        Log::Error("Tweens.Jump: the end position or jump height of '" + name +
                   "' is not finite; no tween was started");
        return {};
    }
    // Corrected before the record is filled, so the stored count is at least 1: 0 or -3 becomes 1,
    // with a warning rather than a refusal.
    if (numJumps < 1)
    {
        Log::Warning("Tweens.Jump: '" + name + "' asked for " + std::to_string(numJumps) +
                     " jumps; it makes 1");
        numJumps = 1;
    }
    TweenRecord record;
    record.kind = TweenKind::JUMP;
    record.ease = Ease::LINEAR;
    record.node = Ref<Transform>(node);
    record.endPosition = endPosition;
    record.jumpPower = jumpPower;
    record.numJumps = numJumps;
    record.duration = CheckedDuration("Tweens.Jump", duration);
    // The target is held by object id, by which the tween system can tell that the object is gone
    // and drop the jump.
    record.hasTarget = true;
    record.target = node->GetGameObject()->GetObjectId();
    return TweenSystem::Get().Start(std::move(record));
}

size_t Tweens::ActiveCount()
{
    return TweenSystem::Get().ActiveCount();
}

} // namespace Engine
