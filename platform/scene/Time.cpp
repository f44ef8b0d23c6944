/*
 * Measures seconds from the moment a SystemClock is built and guards the settings kept in the
 * static Time state. A setter that refuses its argument logs the value and leaves the old setting
 * in place, so refused input never reaches the frame arithmetic that World does with these fields.
 */
#include "platform/scene/Time.h"

#include "platform/core/Log.h"

#include <chrono>
#include <cmath>
#include <string>

namespace Engine
{
namespace
{
int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

SystemClock::SystemClock() : m_startNanoseconds(SteadyNanoseconds()) {}

double SystemClock::Now() const
{
    // The subtraction is done on integers, so only the small difference is rounded to double:
    // 1,500,000,000 ns gives 1.5.
    return static_cast<double>(SteadyNanoseconds() - m_startNanoseconds) * 1e-9;
}

void Time::SetFixedDeltaTime(float seconds)
{
    // World::RunFixedSteps subtracts this step until the accumulated time is used up, so a zero
    // step would never end. At the default cap of 1/3 s and scale 1, the floor allows about 3,333
    // steps a frame.
    if (!std::isfinite(seconds) || seconds < 0.0001f)
    {
        Log::Error("Time: fixed delta time must be at least 0.0001 s, got " + std::to_string(seconds));
        return;
    }
    s_fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale)
{
    // Zero is accepted: it freezes game time and fixed steps while the unscaled times go on.
    if (!std::isfinite(scale) || scale < 0.0f)
    {
        Log::Error("Time: time scale must be finite and not negative, got " + std::to_string(scale));
        return;
    }
    s_timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0f)
    {
        Log::Error("Time: maximum delta time must be positive, got " + std::to_string(seconds));
        return;
    }
    s_maximumDeltaTime = seconds;
}

void Time::Reset()
{
    s_deltaTime = s_unscaledDeltaTime = s_time = s_unscaledTime = s_realtime = s_fixedTime = 0.0;
    s_fixedDeltaTime = 0.02;
    s_timeScale = 1.0;
    s_maximumDeltaTime = 1.0 / 3.0;
    s_frameCount = 0;
    s_inFixedStep = false;
}

} // namespace Engine
