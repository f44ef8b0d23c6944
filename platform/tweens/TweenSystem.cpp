#include "platform/tweens/TweenSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <cmath>
#include <utility>

namespace Engine
{

namespace
{
// Frame times are summed as floats; this keeps 50 frames of 0.02 s from missing 1 s.
constexpr double TIME_TOLERANCE = 1e-6;
constexpr size_t TWEEN_LIST_CAPACITY = 64;
} // namespace

TweenSystem& TweenSystem::Get()
{
    // Never destroyed: the world tears its objects down at process exit, after function-local
    // statics made later than it are gone, and components still call in then.
    static TweenSystem* instance = new TweenSystem();
    return *instance;
}

void TweenSystem::EnsureRegistered()
{
    if (!m_resetHookAdded)
    {
        m_resetHookAdded = true;
        World::Get().AddResetHook([this] { Clear(); });
        m_running.reserve(TWEEN_LIST_CAPACITY);
        m_freeList.reserve(TWEEN_LIST_CAPACITY);
    }
    if (!m_registered)
    {
        m_registered = true;
        World::Get().AddSystem(this);
    }
}

void TweenSystem::Clear()
{
    // Records stay allocated with a new generation, so handles from before the reset stay dead.
    m_freeList.clear();
    for (uint32_t i = 0; i < m_records.size(); ++i)
    {
        TweenRecord& record = m_records[i];
        if (!record.free)
            ++record.generation;
        const uint32_t generation = record.generation;
        record = TweenRecord{};
        record.generation = generation;
        m_freeList.push_back(i);
    }
    m_running.clear();
    m_registered = false;
}

Tween TweenSystem::Start(TweenRecord&& record)
{
    EnsureRegistered();
    uint32_t index;
    if (!m_freeList.empty())
    {
        index = m_freeList.back();
        m_freeList.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
    }
    TweenRecord& slot = m_records[index];
    const uint32_t generation = slot.generation;
    slot = std::move(record);
    slot.generation = generation;
    slot.active = true;
    slot.free = false;
    slot.started = false;
    slot.elapsed = 0.0;
    m_running.push_back(Entry{index, generation});
    return Tween(index, generation);
}

TweenRecord* TweenSystem::Find(const Tween& tween)
{
    if (tween.m_index >= m_records.size())
        return nullptr;
    TweenRecord& record = m_records[tween.m_index];
    return record.active && record.generation == tween.m_generation ? &record : nullptr;
}

size_t TweenSystem::ActiveCount() const
{
    size_t count = 0;
    for (const Entry& entry : m_running)
    {
        const TweenRecord& record = m_records[entry.index];
        if (record.active && record.generation == entry.generation)
            ++count;
    }
    return count;
}

void TweenSystem::Stop(TweenRecord& record)
{
    // The record keeps its callbacks until the next release: one of them may be running now.
    record.active = false;
    ++record.generation;
}

void TweenSystem::Kill(const Tween& tween, bool complete)
{
    TweenRecord* record = Find(tween);
    if (!record)
        return;
    if (complete && TargetAlive(*record))
    {
        Complete(tween.m_index);
        return;
    }
    Stop(*record);
}

bool TweenSystem::TargetAlive(const TweenRecord& record) const
{
    if (record.hasTarget && !ObjectTable::Resolve(record.target))
        return false;
    return record.kind != TweenKind::JUMP || record.node.IsAlive();
}

void TweenSystem::StepTweens()
{
    // Tweens started by callbacks during this step are past `count`: they begin next frame.
    const size_t count = m_running.size();
    for (size_t i = 0; i < count; ++i)
    {
        const Entry entry = m_running[i];
        const TweenRecord& record = m_records[entry.index];
        if (record.active && record.generation == entry.generation)
            StepOne(entry.index);
    }
    ReleaseStopped();
}

void TweenSystem::StepOne(uint32_t index)
{
    TweenRecord& record = m_records[index];
    if (!TargetAlive(record))
    {
        Stop(record);
        return;
    }
    record.elapsed += record.realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const double runTime = record.elapsed - record.delay;
    if (runTime + TIME_TOLERANCE < 0.0)
        return;
    if (!record.started)
    {
        record.started = true;
        if (record.kind == TweenKind::FLOAT)
        {
            record.startValue = record.getter();
            if (!std::isfinite(record.startValue))
            {
                Log::Error("Tween: the start value is not finite; the tween starts at its end value");
                record.startValue = record.endValue;
            }
        }
        else
        {
            record.startPosition = record.node->Position();
        }
        // The getter may have killed the tween or destroyed its target.
        if (!record.active || !TargetAlive(record))
            return;
    }
    if (runTime + TIME_TOLERANCE >= record.duration)
    {
        Complete(index);
        return;
    }
    Apply(record, static_cast<float>(runTime / record.duration));
}

void TweenSystem::Apply(TweenRecord& record, float fraction)
{
    const float progress = Easing::Evaluate(record.ease, fraction);
    if (record.kind == TweenKind::FLOAT)
    {
        record.setter(Mathf::LerpUnclamped(record.startValue, record.endValue, progress));
        return;
    }
    Vector3 position = record.startPosition + (record.endPosition - record.startPosition) * progress;
    // Each of the jumps is half a sine wave: the node touches the base line between jumps and
    // lands on the end point.
    position.y +=
        record.jumpPower * std::abs(std::sin(Mathf::PI * static_cast<float>(record.numJumps) * fraction));
    record.node->SetPosition(position);
}

void TweenSystem::ApplyEnd(TweenRecord& record)
{
    if (record.kind == TweenKind::FLOAT)
        record.setter(record.endValue);
    else
        record.node->SetPosition(record.endPosition);
}

void TweenSystem::Complete(uint32_t index)
{
    TweenRecord& record = m_records[index];
    const uint32_t generation = record.generation;
    ApplyEnd(record);
    // The setter may have killed the tween itself or destroyed its target.
    if (!record.active || record.generation != generation || !TargetAlive(record))
    {
        if (record.active && record.generation == generation)
            Stop(record);
        return;
    }
    Stop(record);
    std::function<void()> callback = std::move(record.onComplete);
    record.onComplete = nullptr;
    if (callback)
        callback();
}

void TweenSystem::ReleaseStopped()
{
    size_t kept = 0;
    for (size_t i = 0; i < m_running.size(); ++i)
    {
        const Entry entry = m_running[i];
        TweenRecord& record = m_records[entry.index];
        if (record.active && record.generation == entry.generation)
        {
            m_running[kept++] = entry;
            continue;
        }
        if (!record.active && !record.free)
        {
            record.getter = nullptr;
            record.setter = nullptr;
            record.onComplete = nullptr;
            record.node.Reset();
            record.free = true;
            m_freeList.push_back(entry.index);
        }
    }
    m_running.resize(kept);
}

} // namespace Engine
