#pragma once
// Runs independent pieces of one job on a few worker threads and the calling thread, and
// returns when every piece is done: for work that must be finished within the frame it was asked
// for (navigation tiles of a stage that just came up), but splits cleanly. The workers are made
// on first use and wait for the next job; a job of one piece runs on the caller alone.
//
// The pieces must not touch the world, the scene or anything else of the main thread's, and
// must not throw; they may log (the log is shared safely).

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine
{

class ParallelFor
{
public:
    // At most this many workers beside the caller, fewer on a smaller machine.
    static constexpr size_t MAX_WORKERS = 7;

    ParallelFor() = default;
    ~ParallelFor();
    ParallelFor(const ParallelFor&) = delete;
    ParallelFor& operator=(const ParallelFor&) = delete;

    // Calls piece(i) once for each i in [0, count), in no particular order and possibly at the
    // same time; returns when all calls have returned.
    void Run(size_t count, const std::function<void(size_t)>& piece);

    size_t WorkerCount() const { return m_workers.size(); }

private:
    void StartWorkers();
    void WorkerLoop();
    // Takes pieces of the current job until none is left.
    void TakePieces();

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(size_t)>* m_piece = nullptr;
    size_t m_count = 0;
    size_t m_next = 0;     // the next piece to hand out
    size_t m_finished = 0; // pieces that have returned
    uint64_t m_job = 0;    // counts jobs, so that a worker sees each one once
    bool m_stopping = false;
};

} // namespace Engine
