#pragma once
// HTTP POST without blocking the frame. A request is handed to one process-wide background
// thread (started by the first request) and its result comes back to its callback on the main
// thread, at the start of a frame (frame step 1), never earlier and never from inside Post. A
// result is ok only when the server answered 2xx; a 4xx or 5xx, a time-out ("timeout") or a
// transport failure reaches the callback with ok false. Requests the client refuses (a URL that
// is not http or https, a header with a line break, a JSON body that does not parse) fail the
// same way, at the next frame start, with the reason in the error and in the log.
//
// A request may name an owner: if the owner is destroyed before the result arrives, the
// callback is not called. A world reset abandons every pending request at once (no callback
// runs, and nothing waits for the network). Certificate checks stay on for https.
//
// Main thread only. Logs never show URLs (they may carry keys).

#include "platform/net/HttpRequestOptions.h"
#include "platform/net/HttpResult.h"
#include "platform/net/HttpWorker.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{

using HttpRequestId = uint64_t; // 0: no request

class HttpClient final : public FrameSystem
{
public:
    using Callback = std::function<void(const HttpResult&)>;

    static constexpr const char* FORM_CONTENT_TYPE = "application/x-www-form-urlencoded";
    static constexpr const char* JSON_CONTENT_TYPE = "application/json";

    static HttpClient& Get();

    HttpRequestId Post(std::string url, std::string body, std::string contentType, Callback callback,
                       HttpRequestOptions options = {}, Ref<Object> owner = nullptr);
    // The fields form-encoded (see UrlEncoding::FormEncode).
    HttpRequestId PostForm(std::string url, const std::map<std::string, std::string>& fields,
                           Callback callback, HttpRequestOptions options = {}, Ref<Object> owner = nullptr);
    // jsonText is sent as it is, once it has been checked to be JSON.
    HttpRequestId PostJson(std::string url, std::string jsonText, Callback callback,
                           HttpRequestOptions options = {}, Ref<Object> owner = nullptr);

    // The request's callback will not be called. False if it is not pending.
    bool Cancel(HttpRequestId id);
    // Requests whose callback has not run yet (and has not been cancelled).
    size_t PendingCount() const { return m_pending.size(); }
    // True while the background thread still has a request (waiting, on the network, or being
    // dropped after a cancel or reset). Once false, every result is ready for the next frame.
    bool HasRequestsInFlight() const { return m_worker.HasWorkInHand(); }

    // Abandons every request and ends the background thread within a bounded time (the next
    // request starts it again). The application calls it at exit; it also runs at process exit.
    void Shutdown();

    void BeginFrame() override;

private:
    struct Pending
    {
        Callback callback;
        ObjectId owner;
        bool hasOwner = false;
    };

    HttpClient();
    void EnsureRegistered();
    void OnWorldReset();
    HttpRequestId Refuse(Callback callback, Ref<Object> owner, std::string reason);
    HttpRequestId Track(Callback callback, const Ref<Object>& owner);
    void Deliver(HttpCompletion& completion);
    static std::string Problem(std::string_view url, std::string_view contentType,
                               const HttpRequestOptions& options);

    HttpWorker m_worker;
    std::unordered_map<HttpRequestId, Pending> m_pending;
    std::vector<HttpCompletion> m_refused;  // failures found in Post, delivered at the next frame
    std::vector<HttpCompletion> m_delivery; // this frame's results (kept to reuse its storage)
    HttpRequestId m_nextId = 1;
    bool m_registered = false;
    bool m_exiting = false;
};

} // namespace Engine
