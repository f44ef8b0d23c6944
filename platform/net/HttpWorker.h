#pragma once
// The background half of the HTTP client: one thread that runs every transfer at once on a
// libcurl multi handle and queues the outcomes for the main thread. The main thread only ever
// takes a lock for a moment (to hand over work or collect results); it never waits on the
// network. Cancelling, dropping everything and stopping wake the thread at once, and none of
// them waits for a transfer to finish.

#include "platform/net/HttpRequestOptions.h"
#include "platform/net/HttpResult.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine
{

struct HttpJob
{
    uint64_t id = 0;
    std::string url;
    std::string body;
    std::string contentType;
    HttpRequestOptions options;
};

struct HttpCompletion
{
    uint64_t id = 0;
    HttpResult result;
};

class HttpWorker
{
public:
    HttpWorker();
    ~HttpWorker(); // stops the thread
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Queues a POST; starts the thread if it is not running.
    void Submit(HttpJob job);
    // Abandons one request: a waiting one is forgotten, a running one is dropped without a
    // result as soon as the thread sees it. (A result that finished at the same moment may
    // still be queued; the client ignores results it no longer waits for.)
    void Cancel(uint64_t id);
    // Abandons every request, waiting or in flight.
    void CancelAll();
    // Abandons everything and ends the thread. The thread leaves within one pass of its loop;
    // the join waits for nothing else. A later Submit starts it again.
    void Stop();

    bool IsRunning() const { return m_thread.joinable(); }
    // True while a request is with the thread: waiting to start, on the network, or being
    // dropped. Once false, every finished request's result is ready for TakeCompleted.
    bool HasWorkInHand() const;
    // Moves the finished requests into out (which should be empty), oldest first.
    void TakeCompleted(std::vector<HttpCompletion>& out);

private:
    struct Transfer;

    void Start();
    void Wake();
    void Run();
    void StartTransfer(std::vector<std::unique_ptr<Transfer>>& active, HttpJob job);
    void FinishTransfers(std::vector<std::unique_ptr<Transfer>>& active);
    void DropTransfers(std::vector<std::unique_ptr<Transfer>>& active, const std::vector<uint64_t>& ids,
                       bool all);
    void Complete(HttpCompletion completion);

    // Shared with the thread, under m_mutex.
    mutable std::mutex m_mutex;
    std::vector<HttpJob> m_incoming;
    std::vector<uint64_t> m_cancelled;
    std::vector<HttpCompletion> m_completed;
    bool m_dropAll = false;
    bool m_stop = false;
    size_t m_inHand = 0; // the thread's transfers, and the jobs it has taken but not started
    std::atomic<bool> m_hasCompleted{false};

    void* m_multi = nullptr; // the libcurl multi handle, alive while the thread runs
    std::thread m_thread;
};

} // namespace Engine
