#include "framework/gameplay/Motion/Pattern.h"

#include "platform/scene/GameObject.h"

#include <cmath>

namespace MWGameplay
{

void Pattern::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_speedMultiplier", m_speedMultiplier);
    fields.Field("m_timeOffset", m_timeOffset);
    fields.Field("m_pingpong", m_pingpong);
    fields.Field("m_playOnStart", m_playOnStart);
}

void Pattern::Awake()
{
    GatherMovements();
}

void Pattern::GatherMovements()
{
    std::vector<PatternMovement*> found;
    GetGameObject()->GetComponents(found);
    m_movements.assign(found.begin(), found.end());
}

void Pattern::Start()
{
    if (m_playOnStart)
        PlayNext();
}

void Pattern::Update()
{
    // The running movement was destroyed: its callback will never come, so move on.
    if (m_playing && m_current >= 0 && !GetMovement(static_cast<size_t>(m_current)))
        PlayNext();
}

PatternMovement* Pattern::GetMovement(size_t index) const
{
    return index < m_movements.size() ? m_movements[index].Get() : nullptr;
}

float Pattern::DurationOf(int32_t index) const
{
    const PatternMovement* movement = GetMovement(static_cast<size_t>(index));
    return movement ? std::fmax(movement->Duration(), 0.0f) : 0.0f;
}

void Pattern::Step()
{
    const int32_t count = static_cast<int32_t>(m_movements.size());
    if (m_backWards)
    {
        if (--m_current < 0)
        {
            m_current = 0;
            m_backWards = false;
        }
    }
    else if (++m_current >= count)
    {
        if (m_pingpong)
        {
            m_backWards = true;
            m_current = count - 1;
        }
        else
        {
            m_current = 0;
        }
    }
}

void Pattern::PlayNext()
{
    if (m_movements.empty())
        return;
    Step();
    Play();
}

float Pattern::ReduceOffset()
{
    float cycle = 0.0f;
    for (int32_t i = 0; i < static_cast<int32_t>(m_movements.size()); ++i)
        cycle += DurationOf(i);
    // A ping-pong cycle plays every movement twice, once each way, and ends where it began.
    if (m_pingpong)
        cycle *= 2.0f;
    if (!std::isfinite(m_timeOffset) || !(cycle > 0.0f))
        m_timeOffset = 0.0f;
    else if (m_timeOffset >= cycle)
        m_timeOffset = std::fmod(m_timeOffset, cycle);
    return cycle;
}

void Pattern::Play()
{
    if (m_movements.empty())
        return;
    const float cycle = ReduceOffset();
    // After ReduceOffset each skip consumes a movement's length, so this ends within a cycle or
    // two; the bound covers durations that round away in float. Movements of no length (and
    // destroyed ones) are passed over unless nothing else is left to play.
    const int32_t maxSkips = 4 * static_cast<int32_t>(m_movements.size()) + 8;
    for (int32_t skips = 0;; ++skips)
    {
        if (m_current < 0 || m_current >= static_cast<int32_t>(m_movements.size()))
            m_current = 0;
        PatternMovement* movement = GetMovement(static_cast<size_t>(m_current));
        const float duration = DurationOf(m_current);
        const bool exhausted = skips >= maxSkips || !(cycle > 0.0f);
        if (!exhausted && m_timeOffset < 0.0f && duration > 0.0f)
        {
            // A negative offset consumes earlier passes of the same movement.
            m_timeOffset += duration;
            --m_current;
            Step();
            continue;
        }
        if (m_timeOffset < 0.0f)
            m_timeOffset = 0.0f;
        if (!exhausted && (!movement || m_timeOffset >= duration))
        {
            m_timeOffset -= duration;
            Step();
            continue;
        }
        if (!movement)
        {
            m_playing = false; // nothing left to play
            return;
        }
        m_playing = true;
        Engine::Ref<Pattern> self(this);
        auto finished = [self](float excess)
        {
            if (Pattern* pattern = self.Get())
                pattern->OnMovementFinished(excess);
        };
        if (m_backWards)
            movement->PlayBackwards(finished, m_timeOffset, m_speedMultiplier);
        else
            movement->Play(finished, m_timeOffset, m_speedMultiplier);
        return;
    }
}

void Pattern::OnMovementFinished(float excess)
{
    m_timeOffset = excess;
    PlayNext();
}

void Pattern::StopPattern()
{
    m_playing = false;
    if (PatternMovement* movement = GetMovement(static_cast<size_t>(m_current)))
        movement->Stop(false);
}

} // namespace MWGameplay
