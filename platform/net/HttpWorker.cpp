/*
 * Runs HTTP transfers on one background thread through libcurl's multi interface. Callers leave
 * jobs and cancels in lists guarded by m_mutex and wake the thread; Run swaps the lists out,
 * drops, starts and advances transfers, and leaves results for TakeCompleted. The active transfers
 * belong to Run alone, so their easy handles are used without a lock. Run must not hold m_mutex
 * when it calls StartTransfer or FinishTransfers, since both may call Complete, which locks it.
 * Start makes the multi handle before the thread, and Stop joins the thread before freeing it.
 */
#include "platform/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>

namespace Engine
{
namespace
{
// How long the thread sleeps when nothing happens on any transfer. New work, a cancel and a
// stop wake it at once, so this only bounds how often idle transfers are looked at.
constexpr int IDLE_POLL_MS = 1000;

int32_t OrDefault(int32_t value, int32_t fallback)
{
    return value > 0 ? value : fallback;
}
} // namespace

// One request on the network, with everything libcurl points into while it runs. It lives behind a
// unique_ptr and cannot be copied, because Configure gives libcurl the addresses of the object,
// its body and its error buffer; these must not move when the active list grows.
struct HttpWorker::Transfer
{
    HttpJob job; // owns the body libcurl sends from
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string response;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer()
    {
        // The easy handle goes before the header list it refers to. It must already be out of the
        // multi handle, which FinishTransfers and DropTransfers see to.
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // libcurl calls this for each piece of the body as it arrives. A body of exactly
    // maxResponseBytes passes: with a limit of 100 and 60 bytes held, 40 more are taken but 41
    // abort. The bytes held until then stay in the response.
    static size_t WriteBody(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (transfer->response.size() + bytes > transfer->job.options.maxResponseBytes)
        {
            transfer->tooLarge = true;
            return 0; // anything but `bytes` aborts the transfer
        }
        transfer->response.append(data, bytes);
        return bytes;
    }

    bool Configure()
    {
        easy = curl_easy_init();
        if (!easy)
            return false;
        const HttpRequestOptions& options = job.options;
        headers = curl_slist_append(headers, ("Content-Type: " + job.contentType).c_str());
        for (const auto& [name, value] : options.headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        // libcurl would otherwise ask for "100 Continue" before larger bodies and wait for it.
        headers = curl_slist_append(headers, "Expect:");

        curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps this pointer and does not copy the body, so job.body must stay unchanged
        // until the transfer ends. The explicit size below lets the body contain NUL bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(OrDefault(options.connectTimeoutMs,
                                                     HttpRequestOptions::DEFAULT_CONNECT_TIMEOUT_MS)));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(OrDefault(options.totalTimeoutMs,
                                                     HttpRequestOptions::DEFAULT_TOTAL_TIMEOUT_MS)));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // no SIGALRM from a background thread
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        // Lets FinishTransfers get from a bare easy handle back to its Transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        return headers != nullptr;
    }

    // Must run while the easy handle and errorText still exist. Status and body are filled in on
    // failure too, so a time-out halfway through a 200 response gives status 200, a partial body
    // and ok false.
    HttpResult Result(CURLcode code) const
    {
        HttpResult result;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int32_t>(status);
        result.body = response;
        if (code == CURLE_OK)
        {
            // libcurl does not follow redirects unless told to, so a 302 ends here as "HTTP 302".
            result.ok = status >= 200 && status < 300;
            if (!result.ok)
                result.error = "HTTP " + std::to_string(status);
        }
        else if (code == CURLE_OPERATION_TIMEDOUT)
            result.error = "timeout";
        else if (tooLarge)
            result.error = "response too large";
        else
            result.error = errorText[0] ? errorText : curl_easy_strerror(code);
        return result;
    }
};

// The global set-up happens here, before this worker's thread exists; the destructor undoes it
// only after Stop has ended that thread.
HttpWorker::HttpWorker()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpWorker::~HttpWorker()
{
    Stop();
    curl_global_cleanup();
}

void HttpWorker::Submit(HttpJob job)
{
    Start();
    if (!m_multi)
    {
        // The failure goes through the completed list, so the caller hears of it like any other
        // result. The thread is still not running, so the next Submit tries to start it again.
        Complete(HttpCompletion{job.id, HttpResult{0, {}, "the HTTP transport could not be started", false}});
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_incoming.push_back(std::move(job));
    }
    Wake();
}

// A job still waiting is simply removed. Otherwise the thread is told, as the transfer may be
// active; if it has already finished, the id matches nothing there. A result completed just after
// this call can still come out of TakeCompleted, and the client drops it for want of a pending
// entry.
void HttpWorker::Cancel(uint64_t id)
{
    {
        std::lock_guard lock(m_mutex);
        size_t waiting = std::erase_if(m_incoming, [id](const HttpJob& job) { return job.id == id; });
        std::erase_if(m_completed, [id](const HttpCompletion& done) { return done.id == id; });
        if (waiting > 0)
            return;
        m_cancelled.push_back(id);
    }
    Wake();
}

void HttpWorker::CancelAll()
{
    {
        std::lock_guard lock(m_mutex);
        m_incoming.clear();
        // Single cancels are covered by m_dropAll, which drops every active transfer.
        m_cancelled.clear();
        m_completed.clear();
        m_hasCompleted = false;
        m_dropAll = true;
    }
    Wake();
}

// Does nothing while the thread exists. m_multi and m_stop are set before the thread is made,
// because Run reads them from its start.
void HttpWorker::Start()
{
    if (m_thread.joinable())
        return;
    m_multi = curl_multi_init();
    if (!m_multi)
        return;
    m_stop = false;
    m_thread = std::thread(&HttpWorker::Run, this);
}

// Ends the thread and leaves the worker as new, so a later Submit can start it again. Results not
// yet taken are discarded.
void HttpWorker::Stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    Wake();
    m_thread.join();
    // Run drops its transfers before it returns, so no easy handle is attached any more.
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    m_multi = nullptr;

    std::lock_guard lock(m_mutex);
    m_incoming.clear();
    m_cancelled.clear();
    m_completed.clear();
    m_hasCompleted = false;
    m_dropAll = false;
    m_stop = false;
    m_inHand = 0;
}

// libcurl allows this call from another thread. A wake-up that comes while the thread is not
// polling makes its next poll return at once, so work added just before the poll does not wait out
// the idle time.
void HttpWorker::Wake()
{
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

// Cancels and a pending drop count as work until the thread has picked them up.
bool HttpWorker::HasWorkInHand() const
{
    std::lock_guard lock(m_mutex);
    return !m_incoming.empty() || !m_cancelled.empty() || m_dropAll || m_inHand > 0;
}

void HttpWorker::TakeCompleted(std::vector<HttpCompletion>& out)
{
    // A result that just misses this test is taken at the next call.
    if (!m_hasCompleted.load(std::memory_order_acquire))
        return; // the common case, without touching the lock
    std::lock_guard lock(m_mutex);
    // `out` must come in empty, since its contents become the new completed list. The swap also
    // hands its storage back for reuse.
    out.swap(m_completed);
    m_hasCompleted = false;
}

// Called from the worker thread, and from the caller's thread when Submit cannot start the
// transport.
void HttpWorker::Complete(HttpCompletion completion)
{
    std::lock_guard lock(m_mutex);
    m_completed.push_back(std::move(completion));
    m_hasCompleted.store(true, std::memory_order_release);
}

void HttpWorker::Run()
{
    auto* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<HttpJob> jobs;
    std::vector<uint64_t> cancels;
    for (;;)
    {
        bool dropAll = false;
        {
            std::lock_guard lock(m_mutex);
            // Leaving the loop also releases the lock, so the transfers are dropped without it.
            if (m_stop)
                break;
            jobs.swap(m_incoming);
            cancels.swap(m_cancelled);
            dropAll = m_dropAll;
            m_dropAll = false;
            // Jobs just taken are counted before the lock is released, so HasWorkInHand does not
            // turn false between the incoming list and the network.
            m_inHand = active.size() + jobs.size();
        }
        // Drops first: jobs taken in the same pass were submitted after a CancelAll.
        if (dropAll || !cancels.empty())
            DropTransfers(active, cancels, dropAll);
        cancels.clear();
        for (HttpJob& job : jobs)
            StartTransfer(active, std::move(job));
        // The entries are moved-from by now; left in, the next swap would put them into m_incoming
        // as jobs.
        jobs.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        FinishTransfers(active);
        {
            std::lock_guard lock(m_mutex);
            // Lowered only after FinishTransfers has stored the results, so once HasWorkInHand is
            // false they can be taken.
            m_inHand = active.size();
        }
        curl_multi_poll(multi, nullptr, 0, IDLE_POLL_MS, nullptr);
    }
    DropTransfers(active, {}, true);
}

// Runs on the worker thread. If the set-up fails, the request is completed with an error and the
// Transfer frees whatever it had made.
void HttpWorker::StartTransfer(std::vector<std::unique_ptr<Transfer>>& active, HttpJob job)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    if (!transfer->Configure() ||
        curl_multi_add_handle(static_cast<CURLM*>(m_multi), transfer->easy) != CURLM_OK)
    {
        Complete(HttpCompletion{transfer->job.id,
                                HttpResult{0, {}, "the HTTP request could not be set up", false}});
        return;
    }
    active.push_back(std::move(transfer));
}

void HttpWorker::FinishTransfers(std::vector<std::unique_ptr<Transfer>>& active)
{
    auto* multi = static_cast<CURLM*>(m_multi);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* done = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
        CURLcode code = message->data.result; // `message` is invalid once the handle is removed
        auto at =
            std::find_if(active.begin(), active.end(), [done](const auto& t) { return t.get() == done; });
        if (at == active.end())
            continue;
        // The result is built first, because erasing the entry destroys the Transfer that `done`
        // points to. The handle leaves the multi handle before that, as libcurl requires.
        HttpCompletion completion{done->job.id, done->Result(code)};
        curl_multi_remove_handle(multi, done->easy);
        active.erase(at);
        Complete(std::move(completion));
    }
}

// Stops the transfers named in `ids`, or every one with `all`, without completing them: nothing is
// reported for a dropped request. Ids that match no transfer are ignored.
void HttpWorker::DropTransfers(std::vector<std::unique_ptr<Transfer>>& active,
                               const std::vector<uint64_t>& ids, bool all)
{
    auto* multi = static_cast<CURLM*>(m_multi);
    std::erase_if(active,
                  [&](const std::unique_ptr<Transfer>& transfer)
                  {
                      bool drop = all || std::find(ids.begin(), ids.end(), transfer->job.id) != ids.end();
                      if (drop)
                          curl_multi_remove_handle(multi, transfer->easy);
                      return drop;
                  });
}

} // namespace Engine
