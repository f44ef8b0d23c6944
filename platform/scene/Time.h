#pragma once
// Frame and real time, as the world measures them at the start of each frame.
//   DeltaTime          = min(real frame time, MaximumDeltaTime) * TimeScale
//                        (FixedDeltaTime while inside a fixed step)
//   UnscaledDeltaTime  = the real frame time
// Times are seconds. Elapsed() is game time (scaled), UnscaledElapsed() the sum of real frame
// times, RealtimeSinceStartup() the clock's reading.

#include <cstdint>

namespace Engine
{

// Where the world reads real time from. Tests inject a ManualClock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0; // seconds, monotonic
};

class SystemClock final : public Clock
{
public:
    SystemClock();
    double Now() const override;

private:
    int64_t m_startNanoseconds;
};

class ManualClock final : public Clock
{
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }
    void Set(double seconds) { m_now = seconds; }

private:
    double m_now = 0.0;
};

class Time
{
public:
    static float DeltaTime() { return static_cast<float>(s_inFixedStep ? s_fixedDeltaTime : s_deltaTime); }
    static float UnscaledDeltaTime() { return static_cast<float>(s_unscaledDeltaTime); }
    static float Elapsed() { return static_cast<float>(s_inFixedStep ? s_fixedTime : s_time); }
    static float UnscaledElapsed() { return static_cast<float>(s_unscaledTime); }
    static float RealtimeSinceStartup() { return static_cast<float>(s_realtime); }
    static float FixedTime() { return static_cast<float>(s_fixedTime); }
    static double ElapsedPrecise() { return s_time; }
    static double RealtimeSinceStartupPrecise() { return s_realtime; }

    static float FixedDeltaTime() { return static_cast<float>(s_fixedDeltaTime); }
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale() { return static_cast<float>(s_timeScale); }
    static void SetTimeScale(float scale); // negative or non-finite values are refused
    static float MaximumDeltaTime() { return static_cast<float>(s_maximumDeltaTime); }
    static void SetMaximumDeltaTime(float seconds);

    // Frames begun so far: 1 during the first frame.
    static int64_t FrameCount() { return s_frameCount; }
    static bool InFixedStep() { return s_inFixedStep; }

private:
    friend class World;
    static void Reset();

    static inline double s_deltaTime = 0.0;
    static inline double s_unscaledDeltaTime = 0.0;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline double s_realtime = 0.0;
    static inline double s_fixedTime = 0.0;
    static inline double s_fixedDeltaTime = 0.02;
    static inline double s_timeScale = 1.0;
    static inline double s_maximumDeltaTime = 1.0 / 3.0;
    static inline int64_t s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

} // namespace Engine
