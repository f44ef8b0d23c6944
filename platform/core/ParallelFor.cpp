/*
 * Hands out the indices of one job under a mutex, to lazily started threads and to the calling
 * thread alike. Run publishes the job's fields, wakes the workers and then takes pieces itself;
 * whichever thread returns from the last piece signals m_done, which lets Run go on. One set of
 * fields describes the current job, so a Run must end before the next begins.
 */
#include "platform/core/ParallelFor.h"

#include <algorithm>
#include <cstdint>

namespace Engine
{

ParallelFor::~ParallelFor()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void ParallelFor::Run(size_t count, const std::function<void(size_t)>& piece)
{
    if (count == 0)
        return;
    if (count == 1)
    {
        piece(0);
        return;
    }
    StartWorkers();
    {
        std::lock_guard lock(m_mutex);
        m_piece = &piece;
        m_count = count;
        m_next = 0;
        m_finished = 0;
        ++m_job;
    }
    m_wake.notify_all();
    TakePieces();
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished == m_count; });
    // Cleared while the lock is still held, as the callable need not outlive Run.
    m_piece = nullptr;
}

void ParallelFor::StartWorkers()
{
    if (!m_workers.empty())
        return;
    const size_t cores = std::max<size_t>(std::thread::hardware_concurrency(), 1);
    // One core is left to the caller: 4 cores give 3 workers, and 1 core gives none, so Run does
    // every piece itself.
    const size_t workers = std::min(MAX_WORKERS, cores - 1);
    m_workers.reserve(workers);
    for (size_t i = 0; i < workers; ++i)
        m_workers.emplace_back(&ParallelFor::WorkerLoop, this);
}

void ParallelFor::WorkerLoop()
{
    uint64_t seen = 0;
    for (;;)
    {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || m_job != seen; });
            if (m_stopping)
                return;
            seen = m_job;
        }
        TakePieces();
    }
}

void ParallelFor::TakePieces()
{
    for (;;)
    {
        size_t index = 0;
        const std::function<void(size_t)>* piece = nullptr;
        {
            std::lock_guard lock(m_mutex);
            if (!m_piece || m_next >= m_count)
                return;
            index = m_next++;
            piece = m_piece;
        }
        (*piece)(index);
        bool last = false;
        {
            std::lock_guard lock(m_mutex);
            // Counted after the call, not at hand-out, so Run cannot return while a piece is still
            // running.
            last = ++m_finished == m_count;
        }
        if (last)
            m_done.notify_all();
    }
}

} // namespace Engine
