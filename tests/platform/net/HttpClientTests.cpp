/*
 * Checks an asynchronous HTTP client against a loopback server held by the fixture. A request is
 * posted on the test thread, travels in the background, and has its callback run when a later
 * frame begins. Tests therefore either pump frames until a result shows up (FramesUntil,
 * PostAndWait) or wait with no frames at all (NetworkSettles), which separates "answered" from
 * "delivered". Answers are queued on the server before the request meant to receive them, and what
 * the server recorded is compared afterwards.
 */
#include "support/LoopbackHttpServer.h"
#include "support/TestWorld.h"

#include "platform/net/HttpClient.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Time.h"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using namespace Engine;
using Squad::Testing::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace
{
// Records, in its Update, whether a flag was already set: shows what happened before Update.
class UpdateProbe : public Behaviour
{
public:
    // Not owned. Must be set before the first Update, which dereferences it without a check.
    const bool* m_watched = nullptr;
    // Empty until Update has run once, so "never ran" cannot be mistaken for "ran and saw false".
    std::optional<bool> m_seenInFirstUpdate;

protected:
    void Update() override
    {
        // Later updates must not overwrite the first reading: a flag set one frame late would
        // otherwise still end up as true.
        if (!m_seenInFirstUpdate)
            m_seenInFirstUpdate = *m_watched;
    }
};

class HttpClientTest : public Squad::Testing::TestWorld
{
protected:
    HttpClient& Client() { return HttpClient::Get(); }

    // Runs frames (letting real time pass for the network) until done() or the deadline.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = 10s)
    {
        // Measured in real time, because the network does not follow the clock that drives the
        // world's frames.
        auto end = std::chrono::steady_clock::now() + deadline;
        // The condition is tested before the first frame, so one that already holds returns true
        // without running any.
        while (!done())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            // Without the pause the loop would race through a great many frames while the
            // background thread is still waiting for the socket.
            std::this_thread::sleep_for(2ms);
            Frame();
        }
        return true;
    }

    // Posts and waits for the result.
    HttpResult PostAndWait(const std::string& url, HttpRequestOptions options = {}, std::string body = "x")
    {
        std::optional<HttpResult> result;
        Client().Post(
            url, std::move(body), "text/plain", [&](const HttpResult& r) { result = r; }, std::move(options));
        // An EXPECT, since googletest's ASSERT macros cannot be used in a function that returns a
        // value. After a missed deadline the caller gets a default HttpResult and carries on.
        EXPECT_TRUE(FramesUntil([&] { return result.has_value(); })) << "no result for " << url;
        return result.value_or(HttpResult{});
    }

    // Waits, without running frames, until the background thread holds no request: whatever
    // it was sent has been answered (its result waits for the next frame) or dropped.
    bool NetworkSettles(std::chrono::milliseconds deadline = 10s)
    {
        auto end = std::chrono::steady_clock::now() + deadline;
        // Frame() must stay out of this loop: it would deliver the finished results, and a test
        // could no longer look at the moment between answer and callback.
        while (Client().HasRequestsInFlight())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Googletest builds a new fixture for each test, so queued answers and request counts do not
    // carry over from one test to the next.
    LoopbackHttpServer m_server;
};

TEST_F(HttpClientTest, OnlyA2xxAnswerIsASuccess)
{
    struct Case
    {
        int status;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {200, true, ""},          {201, true, ""},          {204, true, ""},
        {301, false, "HTTP 301"}, {404, false, "HTTP 404"}, {503, false, "HTTP 503"},
    };
    for (const Case& c : cases)
    {
        // Queued before the request goes out, so that it is there to be picked up. A 204 answer
        // carries no body in HTTP, hence the empty string for that row.
        m_server.Enqueue({c.status, c.status == 204 ? "" : "answer " + std::to_string(c.status)});
        HttpResult result = PostAndWait(m_server.Url("/status"));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.ok, c.ok) << c.status;
        EXPECT_EQ(result.error, c.error) << c.status;
        EXPECT_EQ(result.body,
                  c.status == 204 ? "" : "answer " + std::to_string(c.status)); // error pages too
    }
}

TEST_F(HttpClientTest, SendsTheBodyContentTypeAndHeaders)
{
    std::optional<HttpResult> form, json;
    HttpRequestOptions options;
    // Sent in mixed case but looked up below in lower case, the form in which the server's record
    // is keyed.
    options.headers = {{"X-Api-Key", "k1"}};
    Client().PostForm(
        m_server.Url("/form"), {{"name", "a b&c"}}, [&](const HttpResult& r) { form = r; }, options);
    // The second request is posted after the first has finished, which fixes the order of the
    // server's record: index 0 is the form, index 1 the JSON.
    ASSERT_TRUE(FramesUntil([&] { return form.has_value(); }));
    Client().PostJson(m_server.Url("/json"), R"({"n":1})", [&](const HttpResult& r) { json = r; });
    ASSERT_TRUE(FramesUntil([&] { return json.has_value(); }));

    std::vector<LoopbackHttpServer::Request> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/form");
    EXPECT_EQ(requests[0].headers["content-type"], HttpClient::FORM_CONTENT_TYPE);
    EXPECT_EQ(requests[0].headers["x-api-key"], "k1");
    // The space becomes a plus, and the ampersand inside the value becomes %26 so that it does not
    // start a second field.
    EXPECT_EQ(requests[0].body, "name=a+b%26c");
    EXPECT_EQ(requests[1].headers["content-type"], HttpClient::JSON_CONTENT_TYPE);
    EXPECT_EQ(requests[1].body, R"({"n":1})");
    EXPECT_EQ(requests[1].headers.count("expect"), 0u); // no 100-continue round trip
}

TEST_F(HttpClientTest, TimeOutsAndTransportFailuresAreFailures)
{
    // The answer is held back for 3000 ms against a timeout of 200 ms. The 2000 ms bound below
    // lies between the two, so it fails if the client sits out the answer instead of giving up.
    m_server.Enqueue({200, "late", 3000ms});
    HttpRequestOptions quick;
    quick.totalTimeoutMs = 200;
    auto start = std::chrono::steady_clock::now();
    HttpResult late = PostAndWait(m_server.Url(), quick);
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.error, "timeout");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);

    // Nobody listens on this port, so no HTTP answer exists: the status stays 0 and the error text
    // has to tell the failure.
    HttpResult refused =
        PostAndWait("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());

    // 5000 bytes against a limit of 1000: the result is a failure even though the server answered
    // 200.
    m_server.Enqueue({200, std::string(5000, 'x')});
    HttpRequestOptions small;
    small.maxResponseBytes = 1000;
    HttpResult large = PostAndWait(m_server.Url(), small);
    EXPECT_FALSE(large.ok);
    EXPECT_EQ(large.error, "response too large");
}

TEST_F(HttpClientTest, ResultsArriveAtTheStartOfAFrameAndNeverBefore)
{
    bool delivered = false;
    int64_t deliveredInFrame = 0;
    Client().Post(m_server.Url(), "x", "text/plain",
                  [&](const HttpResult&)
                  {
                      delivered = true;
                      deliveredInFrame = Time::FrameCount();
                  });
    EXPECT_FALSE(delivered); // not from inside Post
    ASSERT_TRUE(m_server.WaitForRequests(1));
    ASSERT_TRUE(NetworkSettles());
    EXPECT_FALSE(delivered); // finished in the background, but no frame has begun
    // The request is no longer in flight but still counts as pending: PendingCount includes
    // results that wait for their frame.
    EXPECT_EQ(Client().PendingCount(), 1u);

    // Made before the frame that delivers, so that the probe's first Update falls in that same
    // frame and shows which of the two came first.
    auto* probe = GameObject::Create("probe")->AddComponent<UpdateProbe>();
    probe->m_watched = &delivered;
    Frame();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(deliveredInFrame, Time::FrameCount());
    EXPECT_EQ(probe->m_seenInFirstUpdate, std::optional<bool>(true)); // before this frame's Update
    EXPECT_EQ(Client().PendingCount(), 0u);
}

TEST_F(HttpClientTest, NoCallbackForADestroyedOwnerOrACancelledRequest)
{
    enum class Cancel
    {
        NO,
        AT_ONCE,       // most likely before the request leaves
        ONCE_RECEIVED, // the server has it: the answer may be on its way or already back
    };
    struct Case
    {
        const char* what;
        bool destroyOwner;
        Cancel cancel;
        bool expectCallback;
    };
    const Case cases[] = {
        {"owner alive", false, Cancel::NO, true},
        {"owner destroyed", true, Cancel::NO, false},
        {"cancelled", false, Cancel::AT_ONCE, false},
        {"cancelled once the server has it", false, Cancel::ONCE_RECEIVED, false},
    };
    for (const Case& c : cases)
    {
        GameObject* owner = GameObject::Create("owner");
        bool called = false;
        // The server is shared by all the cases, so its count keeps growing; the wait below is for
        // one more than this.
        size_t before = m_server.RequestCount();
        HttpRequestId id = Client().Post(
            m_server.Url(), "x", "text/plain", [&](const HttpResult&) { called = true; }, {}, owner);
        // Destroyed before any frame has run, so the result cannot have been delivered yet.
        if (c.destroyOwner)
            DestroyImmediate(owner);
        // A request cancelled at once may never reach the server, and waiting for it here could
        // fail for no reason.
        if (c.cancel != Cancel::AT_ONCE)
        {
            ASSERT_TRUE(m_server.WaitForRequests(before + 1)) << c.what;
        }
        if (c.cancel != Cancel::NO)
        {
            EXPECT_TRUE(Client().Cancel(id));
            // The first call used up the id, so a second one finds nothing to cancel.
            EXPECT_FALSE(Client().Cancel(id));
        }
        ASSERT_TRUE(NetworkSettles()) << c.what;
        FramesUntil([&] { return Client().PendingCount() == 0; });
        // Extra frames give a callback that was wrongly kept the chance to run before the flag is
        // checked.
        Frames(3);
        EXPECT_EQ(called, c.expectCallback) << c.what;
        EXPECT_EQ(Client().PendingCount(), 0u) << c.what;
    }
}

TEST_F(HttpClientTest, AHangingRequestDelaysNeitherOthersNorAResetNorAShutdown)
{
    for (bool shutdown : {false, true})
    {
        m_server.Enqueue({200, "never", 60000ms});
        size_t before = m_server.RequestCount();
        bool hangingCalled = false;
        HttpRequestOptions patient;
        // Longer than the server's 60 s delay, so within this test neither an answer nor a timeout
        // ends the request; the reset or shutdown has to.
        patient.totalTimeoutMs = 120000;
        Client().Post(
            m_server.Url("/hang"), "x", "text/plain", [&](const HttpResult&) { hangingCalled = true; },
            patient);
        // The slow answer must be taken by /hang before /other is sent, or /other could pick it up
        // instead.
        ASSERT_TRUE(m_server.WaitForRequests(before + 1));

        HttpResult other = PostAndWait(m_server.Url("/other")); // runs alongside the hanging one
        EXPECT_TRUE(other.ok);

        auto start = std::chrono::steady_clock::now();
        if (shutdown)
            Client().Shutdown();
        else
            World().Reset();
        // Bounded: far below the hanging request's 60 s, with room for a loaded machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms) << (shutdown ? "shutdown" : "reset");
        // Puts the fixture's clock in place before frames run again, in both rounds.
        World().SetClock(&m_clock);
        Frames(3);
        // An abandoned request is dropped silently: its callback does not even get a failure.
        EXPECT_FALSE(hangingCalled);
        EXPECT_EQ(Client().PendingCount(), 0u);

        EXPECT_TRUE(PostAndWait(m_server.Url("/after")).ok); // the client works again
    }
}

TEST_F(HttpClientTest, RefusedRequestsFailAtTheNextFrameWithTheReason)
{
    struct Case
    {
        const char* what;
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        bool json;
        const char* reason;
    };
    // The header and JSON rows use this working address, so their refusal can come only from the
    // header or the body.
    const std::string good = m_server.Url();
    const Case cases[] = {
        {"ftp", "ftp://127.0.0.1/", {}, false, "not an http or https address"},
        {"no scheme", "127.0.0.1", {}, false, "not an http or https address"},
        {"space in URL", good + "a b", {}, false, "spaces or control characters"},
        {"header injection", good, {{"X-A", "1\r\nX-B: 2"}}, false, "contains a line break"},
        {"bad header name", good, {{"X A", "1"}}, false, "is not valid"},
        {"bad JSON", good, {}, true, "does not parse"},
    };
    for (const Case& c : cases)
    {
        // Errors logged for an earlier case must not satisfy the check for this one.
        m_log.Clear();
        std::optional<HttpResult> result;
        HttpRequestOptions options;
        options.headers = c.headers;
        auto callback = [&](const HttpResult& r) { result = r; };
        if (c.json)
            Client().PostJson(c.url, "{oops", callback, options);
        else
            Client().Post(c.url, "x", "text/plain", callback, options);
        // Even a refusal decided without the network is not reported from inside the call; callers
        // can rely on the callback coming later.
        EXPECT_FALSE(result.has_value()) << c.what;
        // One frame with no waiting is enough, as nothing has to come back from the network.
        Frame();
        ASSERT_TRUE(result.has_value()) << c.what;
        EXPECT_FALSE(result->ok);
        EXPECT_NE(result->error.find(c.reason), std::string::npos) << c.what << ": " << result->error;
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.reason)) << c.what;
        EXPECT_FALSE(m_log.Contains("127.0.0.1")) << "logs must not show URLs";
    }
    ASSERT_TRUE(NetworkSettles()); // a request sent by mistake would have reached the server by now
    EXPECT_EQ(m_server.RequestCount(), 0u);
}

} // namespace
