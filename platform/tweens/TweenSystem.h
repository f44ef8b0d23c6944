#pragma once
// Steps the tween library's tweens at the frame's tween step (after routines, before the
// animation controllers). One process-wide instance; it joins the world when the first tween
// is made and forgets every tween on a world reset.
//
// Timing: a tween made before the tween step of a frame advances by that frame's time at that
// step (so a 1 s tween made in an Update at 0.25 s frames completes at the tween step of the
// fourth frame); one made during the step (in a completion callback) starts at the next frame.
// A tween reaches its exact end value when its time is up, then its completion callback runs.
// A tween whose target (or jumping node) has been destroyed is dropped before it touches
// anything. Records are pooled: stepping running tweens allocates nothing.

#include "platform/scene/FrameSystem.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenRecord.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Engine
{

class TweenSystem final : public FrameSystem
{
public:
    static TweenSystem& Get();

    void StepTweens() override;

    // Takes a filled record (kind, values, duration, ease) and starts it.
    Tween Start(TweenRecord&& record);
    // The running record a handle refers to, or null.
    TweenRecord* Find(const Tween& tween);
    void Kill(const Tween& tween, bool complete);

    size_t ActiveCount() const;

private:
    struct Entry
    {
        uint32_t index;
        uint32_t generation;
    };

    TweenSystem() = default;
    void EnsureRegistered();
    void Clear();
    void StepOne(uint32_t index);
    void Complete(uint32_t index);
    void Apply(TweenRecord& record, float fraction);
    void ApplyEnd(TweenRecord& record);
    bool TargetAlive(const TweenRecord& record) const;
    void Stop(TweenRecord& record);
    void ReleaseStopped();

    std::deque<TweenRecord> m_records; // a deque keeps records in place while callbacks add more
    std::vector<uint32_t> m_freeList;
    std::vector<Entry> m_running; // in start order
    bool m_registered = false;
    bool m_resetHookAdded = false;
};

} // namespace Engine
