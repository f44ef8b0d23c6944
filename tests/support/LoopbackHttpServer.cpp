/*
 * Runs a scripted HTTP endpoint on loopback sockets. The constructor binds, listens and starts
 * AcceptLoop, which hands each accepted socket to a Serve thread; that thread reads one request,
 * records it, picks a response, waits out its delay, sends it and closes the socket. m_mutex
 * guards the script, the default response, the request log and the connection list while threads
 * run. m_changed signals both new requests and shutdown, so its waiters test their own condition
 * on every wake.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace Squad::Testing
{
namespace
{
// How often blocked reads and the accept loop look at the stop flag.
constexpr int POLL_SLICE_MS = 20;
// A client that has not sent a whole request by then is dropped.
constexpr auto READ_DEADLINE = std::chrono::seconds(10);
// 16 << 20 is 16,777,216 bytes, counting headers and body together. The cap is tested before each
// read, so the buffer can pass it by up to one read of 8192 bytes.
constexpr size_t MAX_REQUEST_BYTES = 16u << 20;

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

uint16_t BoundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("LoopbackHttpServer: getsockname failed");
    return ntohs(address.sin_port);
}

int BindLoopback()
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("LoopbackHttpServer: socket failed");
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // Port 0 lets the kernel pick a free port; BoundPort reads the choice back afterwards.
    sockaddr_in address = Loopback(0);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(fd);
        throw std::runtime_error(std::string("LoopbackHttpServer: bind failed: ") + std::strerror(errno));
    }
    return fd;
}

const char* ReasonPhrase(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t\r");
    // For " 12 " first is 1 and last is 2, so substr(1, 2) gives "12". Blank or empty text has no
    // first match and yields an empty string.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    m_listenSocket = BindLoopback();
    if (listen(m_listenSocket, 64) != 0)
    {
        // The destructor does not run when a constructor throws, so the socket has to be closed
        // here.
        close(m_listenSocket);
        throw std::runtime_error("LoopbackHttpServer: listen failed");
    }
    m_port = BoundPort(m_listenSocket);
    // Started last, because the loop uses the listening socket at once.
    m_acceptThread = std::thread(&LoopbackHttpServer::AcceptLoop, this);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        // The flag is set under the mutex so that a thread in SleepUnlessStopped cannot test it,
        // miss the notification and then sleep out its full delay.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_acceptThread.join(); // no connection is added after this
    // Closed only after the accept thread has ended, since that thread polls this descriptor until
    // then.
    close(m_listenSocket);
    for (std::thread& connection : m_connections)
        connection.join();
}

uint16_t LoopbackHttpServer::UnusedPort()
{
    int fd = BindLoopback();
    uint16_t port = BoundPort(fd);
    close(fd); // bound but never listening: connections to it are refused
    return port;
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackHttpServer::Enqueue(Response response)
{
    std::lock_guard lock(m_mutex);
    m_script.push_back(std::move(response));
}

void LoopbackHttpServer::SetDefaultResponse(Response response)
{
    std::lock_guard lock(m_mutex);
    m_default = std::move(response);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy, so the caller can inspect it without the lock while connections keep adding
    // requests.
    return m_requests;
}

size_t LoopbackHttpServer::RequestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

bool LoopbackHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // The count is the total since construction, not the number arriving during the call; if
    // enough are already logged it returns true at once.
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

void LoopbackHttpServer::AcceptLoop()
{
    while (!m_stop)
    {
        pollfd listening{m_listenSocket, POLLIN, 0};
        if (poll(&listening, 1, POLL_SLICE_MS) <= 0)
            continue;
        int connection = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Held while the list grows; a new Serve thread that needs the mutex waits until its
        // std::thread is stored. Finished threads stay in the list until the destructor joins
        // them.
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back(&LoopbackHttpServer::Serve, this, connection);
    }
}

void LoopbackHttpServer::Serve(int socket)
{
    Request request;
    if (ReadRequest(socket, request))
    {
        Response response;
        {
            std::lock_guard lock(m_mutex);
            // Logging the request and taking its response under one lock keeps the two orders
            // matched: the nth logged request gets the nth queued response when all are queued
            // beforehand.
            m_requests.push_back(std::move(request));
            response = NextResponse();
        }
        // Notified before the delay, so WaitForRequests can return while the response is still
        // held back.
        m_changed.notify_all();
        if (SleepUnlessStopped(response.delay))
            Send(socket, response);
    }
    close(socket);
}

bool LoopbackHttpServer::ReadRequest(int socket, Request& request)
{
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    auto deadline = std::chrono::steady_clock::now() + READ_DEADLINE;
    char buffer[8192];
    while (!m_stop && std::chrono::steady_clock::now() < deadline && data.size() < MAX_REQUEST_BYTES)
    {
        // headerEnd is the offset of the blank-line marker, which is 4 bytes long. "GET /
        // HTTP/1.1\r\nHost: a\r\n\r\n" has it at 23, so with no body the request is complete at 27
        // bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
            break;
        pollfd readable{socket, POLLIN, 0};
        if (poll(&readable, 1, POLL_SLICE_MS) <= 0)
            continue;
        ssize_t got = recv(socket, buffer, sizeof(buffer), 0);
        // Zero means the peer closed its side before the request was complete; a negative value is
        // a socket error. Either way nothing is logged or answered.
        if (got <= 0)
            return false;
        data.append(buffer, static_cast<size_t>(got));
        // Searches all data so far, so a marker split across two reads is still found. The first
        // test makes the headers parse only once.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos)
        {
            size_t lineEnd = data.find("\r\n");
            std::string requestLine = data.substr(0, lineEnd);
            size_t space = requestLine.find(' ');
            size_t secondSpace = requestLine.find(' ', space + 1);
            request.method = requestLine.substr(0, space);
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters
            // from index 4, "/a".
            request.path = requestLine.substr(space + 1, secondSpace - space - 1);
            size_t at = lineEnd + 2;
            while (at < headerEnd)
            {
                size_t next = data.find("\r\n", at);
                std::string line = data.substr(at, next - at);
                size_t colon = line.find(':');
                if (colon != std::string::npos)
                    request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
                // The last header line ends exactly at headerEnd, so this step moves past it and
                // ends the loop.
                at = next + 2;
            }
            auto length = request.headers.find("content-length");
            contentLength = length == request.headers.end() ? 0 : std::stoul(length->second);
        }
    }
    // The loop also ends on stop, deadline or size cap, so completeness is checked again here.
    if (headerEnd == std::string::npos || data.size() < headerEnd + 4 + contentLength)
        return false;
    request.body = data.substr(headerEnd + 4, contentLength);
    return true;
}

LoopbackHttpServer::Response LoopbackHttpServer::NextResponse()
{
    // The caller must hold m_mutex. The default is copied and can be served repeatedly, while a
    // queued response is used up.
    if (m_script.empty())
        return m_default;
    Response next = std::move(m_script.front());
    m_script.pop_front();
    return next;
}

bool LoopbackHttpServer::SleepUnlessStopped(std::chrono::milliseconds delay)
{
    std::unique_lock lock(m_mutex);
    // wait_for returns the predicate's value, so this is true when the delay ran out without a
    // stop. A zero delay passes straight through. It takes m_mutex itself, so the caller must not
    // hold it.
    return !m_changed.wait_for(lock, delay, [this] { return m_stop.load(); });
}

void LoopbackHttpServer::Send(int socket, const Response& response)
{
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonPhrase(response.status) +
                       "\r\nContent-Type: " + response.contentType +
                       "\r\nContent-Length: " + std::to_string(response.body.size()) +
                       "\r\nConnection: close\r\n\r\n" + response.body;
    size_t sent = 0;
    while (sent < text.size())
    {
        // send may accept only part of the text, hence the offset. MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a SIGPIPE, which would by default end the test
        // process.
        ssize_t wrote = send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return; // the client went away
        sent += static_cast<size_t>(wrote);
    }
}

} // namespace Squad::Testing
