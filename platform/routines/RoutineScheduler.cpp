#include "platform/routines/RoutineScheduler.h"

#include "platform/core/Log.h"

#include <string>

namespace Engine
{
namespace
{
// Time comparisons allow for the rounding of summed frame times: a 1 s wait at 50 frames of
// 0.02 s resumes on the 50th frame, not the 51st.
constexpr double TIME_TOLERANCE = 1e-6;
} // namespace

RoutineScheduler::RoutineScheduler()
{
    m_entries.emplace_back(); // index 0 is never used
    m_entries.reserve(1024);
    m_order.reserve(1024);
}

RoutineScheduler::~RoutineScheduler()
{
    Clear();
    if (s_current == this)
        s_current = nullptr;
}

uint32_t RoutineScheduler::Allocate(RoutineHost& host, Routine::Handle handle)
{
    uint32_t index;
    if (m_freeHead != 0)
    {
        index = m_freeHead;
        m_freeHead = m_entries[index].nextFree;
    }
    else
    {
        index = static_cast<uint32_t>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& e = m_entries[index];
    e.handle = handle;
    e.host = &host;
    e.parent = e.child = 0;
    e.live = true;
    e.running = false;
    e.stopRequested = false;
    e.nextFree = 0;
    // Link into the host's list so that the host can stop its routines without a search.
    e.hostPrev = 0;
    e.hostNext = host.m_head;
    if (host.m_head != 0)
        m_entries[host.m_head].hostPrev = index;
    host.m_head = index;
    handle.promise().entry = index;
    m_order.push_back({index, e.generation});
    ++m_liveCount;
    return index;
}

void RoutineScheduler::Free(uint32_t index)
{
    Entry& e = m_entries[index];
    if (!e.live)
        return;
    // Off the host's list at once, even while running: the host may be torn down during this
    // very step, and the entry must not reach back into it when the step returns.
    UnlinkFromHost(index);
    if (e.running)
    {
        // A routine that stops itself (or its host) ends when its step returns.
        e.stopRequested = true;
        return;
    }
    Routine::Handle handle = e.handle;
    e.handle = {};
    e.live = false;
    ++e.generation;
    e.nextFree = m_freeHead;
    m_freeHead = index;
    --m_liveCount;
    ++m_deadInOrder;
    if (handle)
        handle.destroy(); // may destroy a nested awaiter; that is harmless now the entry is free
}

void RoutineScheduler::UnlinkFromHost(uint32_t index)
{
    Entry& e = m_entries[index];
    if (!e.host)
        return;
    if (e.hostPrev != 0)
        m_entries[e.hostPrev].hostNext = e.hostNext;
    else
        e.host->m_head = e.hostNext;
    if (e.hostNext != 0)
        m_entries[e.hostNext].hostPrev = e.hostPrev;
    e.host = nullptr;
    e.hostPrev = e.hostNext = 0;
}

RoutineHandle RoutineScheduler::Start(RoutineHost& host, Routine routine)
{
    Routine::Handle handle = routine.Take();
    if (!handle)
        return {};
    uint32_t index = Allocate(host, handle);
    uint32_t generation = m_entries[index].generation;
    Resume(index);
    if (!m_entries[index].live || m_entries[index].generation != generation)
        return {};
    return RoutineHandle{index, generation};
}

bool RoutineScheduler::StartChild(Routine::Handle child, uint32_t parentEntry)
{
    if (parentEntry == 0 || parentEntry >= m_entries.size() || !m_entries[parentEntry].live)
    {
        child.destroy();
        return false;
    }
    if (m_entries[parentEntry].stopRequested)
    {
        // The parent was stopped during this step (its host may be gone): it suspends here
        // and ends when the step returns; the child never starts.
        child.destroy();
        return true;
    }
    RoutineHost& host = *m_entries[parentEntry].host;
    uint32_t index = Allocate(host, child);
    uint32_t generation = m_entries[index].generation;
    if (Step(index))
    {
        Free(index);
        return false;
    }
    if (!m_entries[index].live || m_entries[index].generation != generation)
        return m_entries[parentEntry].stopRequested; // stopped during its first step
    m_entries[index].parent = parentEntry;
    m_entries[parentEntry].child = index;
    m_entries[parentEntry].handle.promise().wait = RoutineWait::CHILD;
    return true;
}

bool RoutineScheduler::Step(uint32_t index)
{
    Routine::Handle handle = m_entries[index].handle;
    Routine::promise_type& promise = handle.promise();
    promise.wait = RoutineWait::NONE;
    m_entries[index].running = true;
    handle.resume();
    m_entries[index].running = false; // the vector may have grown: index again
    if (m_entries[index].stopRequested)
    {
        Free(index);
        return false;
    }
    if (promise.error)
    {
        try
        {
            std::rethrow_exception(promise.error);
        }
        catch (const std::exception& ex)
        {
            Log::Error(std::string("routine stopped by an exception: ") + ex.what());
        }
        catch (...)
        {
            Log::Error("routine stopped by an unknown exception");
        }
        return true;
    }
    return handle.done();
}

void RoutineScheduler::Resume(uint32_t index)
{
    while (index != 0)
    {
        uint32_t generation = m_entries[index].generation;
        bool ended = Step(index);
        Entry& e = m_entries[index];
        // The step may have stopped this routine (or its host) itself.
        if (!e.live || e.generation != generation)
            return;
        if (!ended)
            return;
        uint32_t parent = e.parent;
        Free(index);
        if (parent == 0 || !m_entries[parent].live)
            return;
        m_entries[parent].child = 0;
        index = parent; // the parent goes on at once
    }
}

void RoutineScheduler::StopEntry(uint32_t index)
{
    // A nested chain stops from the innermost routine outwards.
    while (index != 0 && m_entries[index].live)
    {
        uint32_t child = m_entries[index].child;
        if (child != 0 && m_entries[child].live)
        {
            index = child;
            continue;
        }
        uint32_t parent = m_entries[index].parent;
        if (parent != 0)
            m_entries[parent].child = 0;
        Free(index);
        index = parent;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!IsRunning(handle))
        return;
    // Stopping a routine stops whatever it is waiting on, and the routines waiting on it.
    uint32_t top = handle.index;
    while (m_entries[top].parent != 0 && m_entries[m_entries[top].parent].live)
        top = m_entries[top].parent;
    StopEntry(top);
}

void RoutineScheduler::StopAllOf(RoutineHost& host)
{
    uint32_t index = host.m_head;
    while (index != 0)
    {
        uint32_t next = m_entries[index].hostNext;
        Free(index); // a running entry leaves the list now and ends when its step returns
        index = next;
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    return handle.index != 0 && handle.index < m_entries.size() && m_entries[handle.index].live &&
           m_entries[handle.index].generation == handle.generation;
}

template <class Due> void RoutineScheduler::ResumeWhere(Due due)
{
    // Routines started during this pass wait from now on; they are past `count`.
    const size_t count = m_order.size();
    for (size_t i = 0; i < count; ++i)
    {
        OrderItem item = m_order[i];
        const Entry& e = m_entries[item.index];
        if (!e.live || e.generation != item.generation)
            continue;
        if (due(e.handle.promise()))
            Resume(item.index);
    }
    if (m_deadInOrder > m_order.size() / 2 + 16)
        Compact();
}

void RoutineScheduler::ResumeFrame()
{
    const RoutineTime now = m_now;
    ResumeWhere(
        [now](const Routine::promise_type& p)
        {
            if (p.waitFrame >= now.frame)
                return false;
            switch (p.wait)
            {
            case RoutineWait::NEXT_FRAME:
                return true;
            case RoutineWait::SCALED_TIME:
                return now.scaled + TIME_TOLERANCE >= p.until;
            case RoutineWait::REAL_TIME:
                return now.real + TIME_TOLERANCE >= p.until;
            default:
                return false;
            }
        });
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWait::END_OF_FRAME; });
}

void RoutineScheduler::ResumeFixedStep()
{
    ResumeWhere([](const Routine::promise_type& p) { return p.wait == RoutineWait::FIXED_STEP; });
}

void RoutineScheduler::Compact()
{
    size_t out = 0;
    for (const OrderItem& item : m_order)
    {
        const Entry& e = m_entries[item.index];
        if (e.live && e.generation == item.generation)
            m_order[out++] = item;
    }
    m_order.resize(out);
    m_deadInOrder = 0;
}

void RoutineScheduler::Clear()
{
    for (uint32_t i = 1; i < m_entries.size(); ++i)
        if (m_entries[i].live)
            Free(i);
    m_order.clear();
    m_deadInOrder = 0;
}

// Awaiters.

void RoutineAwaiter::await_suspend(Routine::Handle handle) const noexcept
{
    const RoutineScheduler* scheduler = RoutineScheduler::Current();
    const RoutineTime now = scheduler ? scheduler->Now() : RoutineTime{};
    Routine::promise_type& p = handle.promise();
    p.wait = wait;
    p.waitFrame = now.frame;
    if (wait == RoutineWait::SCALED_TIME)
        p.until = now.scaled + seconds;
    else if (wait == RoutineWait::REAL_TIME)
        p.until = now.real + seconds;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent)
{
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (!scheduler)
    {
        child.destroy();
        return false;
    }
    return scheduler->StartChild(child, parent.promise().entry);
}

} // namespace Engine
