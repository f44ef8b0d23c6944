#pragma once
// Keeps the started routines in start order and resumes them at the frame's routine points.
// Main thread only. The frame loop tells it the time at the start of each frame (SetTime); it
// knows its hosts only through the RoutineHost each of them holds.

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/RoutineHost.h"
#include "platform/routines/RoutineTime.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class RoutineScheduler
{
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once; returns a null handle if the routine ended in that step.
    RoutineHandle Start(RoutineHost& host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(RoutineHost& host);
    bool IsRunning(RoutineHandle handle) const;

    // The time that waits begin from and are resumed against, until the next call.
    void SetTime(const RoutineTime& now) { m_now = now; }
    const RoutineTime& Now() const { return m_now; }

    // The frame's routine points.
    void ResumeFrame();      // next-frame and elapsed waits
    void ResumeEndOfFrame(); // end-of-frame waits
    void ResumeFixedStep();  // fixed-step waits

    size_t Count() const { return m_liveCount; }
    void Clear();

    // Used by the nested-routine awaiter: starts `child` under the routine `parentEntry`.
    // Returns false if the child ended in its first step (the parent then goes straight on).
    bool StartChild(Routine::Handle child, uint32_t parentEntry);

    static RoutineScheduler* Current() { return s_current; }
    static void SetCurrent(RoutineScheduler* scheduler) { s_current = scheduler; }

private:
    struct Entry
    {
        Routine::Handle handle;
        RoutineHost* host = nullptr;
        uint32_t generation = 1;
        uint32_t parent = 0; // entry waiting for this one
        uint32_t child = 0;  // entry this one waits for
        uint32_t hostPrev = 0;
        uint32_t hostNext = 0;
        uint32_t nextFree = 0;
        bool live = false;
        bool running = false; // inside its resume: may not be destroyed now
        bool stopRequested = false;
    };
    struct OrderItem
    {
        uint32_t index;
        uint32_t generation;
    };

    uint32_t Allocate(RoutineHost& host, Routine::Handle handle);
    void Free(uint32_t index);
    void UnlinkFromHost(uint32_t index);
    void StopEntry(uint32_t index);
    // Resumes an entry and, when it ends, the chain of parents waiting for it.
    void Resume(uint32_t index);
    bool Step(uint32_t index); // one resume; true when the routine ended
    template <class Due> void ResumeWhere(Due due);
    void Compact();

    std::vector<Entry> m_entries;
    std::vector<OrderItem> m_order;
    uint32_t m_freeHead = 0;
    size_t m_liveCount = 0;
    size_t m_deadInOrder = 0;
    RoutineTime m_now;

    static inline RoutineScheduler* s_current = nullptr;
};

} // namespace Engine
