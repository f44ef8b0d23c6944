#pragma once
// Routines: C++20 coroutines that the world resumes at fixed points of the frame.
//
//   Engine::Routine Blink(Renderer* r) {
//       for (;;) { r->SetVisible(!r->Visible()); co_await Engine::WaitSeconds(0.5f); }
//   }
//   host->StartRoutine(Blink(renderer));
//
// The first step runs at once, inside StartRoutine. A routine waits with one of the awaitables
// below, or on another routine (`co_await Other()`), which starts at once and resumes the
// waiting routine as soon as it ends. Every wait except EndOfFrame and FixedStep resumes no
// earlier than the next frame. A routine belongs to the behaviour that started it and ends with
// that behaviour's object (deactivation or destruction); a stopped routine runs no further step.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine
{

enum class RoutineWait : uint8_t
{
    NONE,         // running, or not started yet
    NEXT_FRAME,   // the routine step of a later frame
    SCALED_TIME,  // game time reaches `until`
    REAL_TIME,    // real time reaches `until`
    END_OF_FRAME, // the end-of-frame step
    FIXED_STEP,   // the next fixed step
    CHILD,        // a nested routine ends
};

class RoutineScheduler;

class Routine
{
public:
    struct promise_type
    {
        RoutineWait wait = RoutineWait::NONE;
        double until = 0.0;
        int64_t waitFrame = 0;
        uint32_t entry = 0; // the scheduler's slot, once started

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Coroutine frames come from a recycling allocator so that starting routines in the
        // middle of play does not reach the general heap each time.
        static void* operator new(size_t size);
        static void operator delete(void* pointer, size_t size) noexcept;

        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine over to the scheduler.
    Handle Take() { return std::exchange(m_handle, {}); }

    // Waiting on a nested routine.
    struct ChildAwaiter
    {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Take()}; }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Release()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// The awaitables. They only record what the routine waits for; the scheduler reads it.
struct RoutineAwaiter
{
    RoutineWait wait;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

inline RoutineAwaiter NextFrame()
{
    return {RoutineWait::NEXT_FRAME};
}
inline RoutineAwaiter WaitSeconds(double seconds)
{
    return {RoutineWait::SCALED_TIME, seconds};
}
inline RoutineAwaiter WaitRealSeconds(double seconds)
{
    return {RoutineWait::REAL_TIME, seconds};
}
inline RoutineAwaiter EndOfFrame()
{
    return {RoutineWait::END_OF_FRAME};
}
inline RoutineAwaiter FixedStep()
{
    return {RoutineWait::FIXED_STEP};
}

} // namespace Engine
