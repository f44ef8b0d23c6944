/*
 * Forwards calls on a tween handle to the pooled record it names, looking it up afresh each time
 * because a stopped record's generation changes and its slot is reused.
 */
#include "platform/tweens/Tween.h"

#include "platform/core/Log.h"
#include "platform/tweens/TweenSystem.h"

#include <cmath>

namespace Engine
{

bool Tween::IsActive() const
{
    return TweenSystem::Get().Find(*this) != nullptr;
}

void Tween::Kill(bool complete)
{
    TweenSystem::Get().Kill(*this, complete);
}

Tween& Tween::SetEase(Ease ease)
{
    if (TweenRecord* record = TweenSystem::Get().Find(*this))
        record->ease = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool realTime)
{
    if (TweenRecord* record = TweenSystem::Get().Find(*this))
        record->realTime = realTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (TweenRecord* record = TweenSystem::Get().Find(*this))
        record->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    if (TweenRecord* record = TweenSystem::Get().Find(*this))
    {
        // Kept apart from the id so that a tween without a target isn't taken for one whose target
        // is gone.
        record->hasTarget = target != nullptr;
        record->target = target ? target->GetObjectId() : ObjectId{};
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (TweenRecord* record = TweenSystem::Get().Find(*this))
    {
        // A NaN delay would pass both time checks in StepOne and reach the curve.
        if (!std::isfinite(seconds) || seconds < 0.0f)
        {
            Log::Error("Tween.SetDelay: the delay must be a finite number of seconds >= 0; it is ignored");
            return *this;
        }
        // Subtracted from elapsed on each step: 0.7 s elapsed with a 0.5 s delay is 0.2 s of run
        // time.
        record->delay = seconds;
    }
    return *this;
}

} // namespace Engine
