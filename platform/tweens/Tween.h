#pragma once
// A handle to a tween of the engine's tween library (made by Tweens::To or Tweens::Jump). It is
// a small value: copies refer to the same tween, and every call on a handle whose tween has
// finished or was killed does nothing. The setters return the handle, so options chain:
//
//     Tweens::To(get, set, 1.0f, 0.5f).SetEase(Ease::OUT_BACK).SetTarget(owner).OnComplete(done);

#include "platform/tweens/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine
{

class Object;

class Tween
{
public:
    Tween() = default;

    // True while the tween runs or waits for its delay.
    bool IsActive() const;
    // Stops the tween. With `complete` it first jumps to its end value and runs its completion
    // callback (unless its target is gone); without, nothing more is called.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    // With `realTime` the tween runs on unscaled time: it goes on at time scale 0.
    Tween& SetUpdate(bool realTime);
    // Called once, after the end value has been applied; never after a kill or a lost target.
    Tween& OnComplete(std::function<void()> callback);
    // The tween is killed, without callbacks, once this object is destroyed. Null clears it.
    Tween& SetTarget(Object* target);
    // Seconds before the tween starts; its start value is read when the delay is over.
    Tween& SetDelay(float seconds);

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenSystem;
    Tween(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}

    uint32_t m_index = 0;
    uint32_t m_generation = 0; // 0 never matches a record
};

} // namespace Engine
