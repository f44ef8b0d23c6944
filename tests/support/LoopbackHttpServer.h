#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of code that talks HTTP. It listens on an
// ephemeral port from construction to destruction, serves each connection on its own thread,
// records every request, and answers from a script: queued responses in order, then the
// default one. A response may be held back for a delay (to make clients time out); stopping
// the server cuts every delay short, so a test never waits for one.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Squad::Testing
{

class LoopbackHttpServer
{
public:
    struct Response
    {
        int status = 200;
        std::string body = "ok";
        std::chrono::milliseconds delay{0};
        std::string contentType = "text/plain";
    };

    struct Request
    {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return m_port; }
    // "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path = "/") const;

    void Enqueue(Response response);
    void SetDefaultResponse(Response response);

    std::vector<Request> Requests() const;
    size_t RequestCount() const;
    // Waits (really: threads are involved) until count requests have arrived; false on timeout.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // A port on 127.0.0.1 that nothing listens on (for connection failures).
    static uint16_t UnusedPort();

private:
    void AcceptLoop();
    void Serve(int socket);
    bool ReadRequest(int socket, Request& request);
    Response NextResponse();
    bool SleepUnlessStopped(std::chrono::milliseconds delay);
    void Send(int socket, const Response& response);

    int m_listenSocket = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::deque<Response> m_script;
    Response m_default;
    std::vector<Request> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptThread;
};

} // namespace Squad::Testing
