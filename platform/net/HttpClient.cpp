/*
 * Checks POST requests on the main thread, gives each an id and hands the valid ones to the
 * worker; BeginFrame later runs their callbacks. m_pending decides who still gets an answer: Track
 * adds an entry, and delivery, Cancel, a world reset or Shutdown takes it out. A result whose id
 * has no entry is dropped, so the worker may be late without harm. Refused requests wait in
 * m_refused and go through the same delivery.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"
#include "platform/net/UrlEncoding.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

namespace Engine
{
namespace
{
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

// The cast to unsigned keeps bytes from 0x80 up, such as UTF-8, from counting as control
// characters on platforms where char is signed.
bool HasControlOrSpace(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7F'; });
}

// A line break would let a value start a header line of its own. NUL counts too, because the
// worker passes header lines to libcurl as C strings, which end there.
bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos || text.find('\0') != std::string_view::npos;
}
} // namespace

HttpClient& HttpClient::Get()
{
    // Never destroyed: objects torn down at process exit may still post (and find it). The
    // background thread is stopped by the exit handler instead.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient()
{
    m_delivery.reserve(16);
    World::Get().AddResetHook([this] { OnWorldReset(); });
    // atexit takes a plain function, so the lambda captures nothing and finds the client through
    // Get().
    std::atexit(
        []
        {
            HttpClient& client = Get();
            client.m_exiting = true; // requests made during the rest of the exit are refused
            client.Shutdown();
        });
}

// OnWorldReset clears the flag, so the first request after a reset adds the client to the world
// again.
void HttpClient::EnsureRegistered()
{
    if (m_registered)
        return;
    World::Get().AddSystem(this);
    m_registered = true;
}

// If a callback causes the reset, BeginFrame is still walking m_delivery, so that list is left
// alone; its remaining entries find nothing in m_pending.
void HttpClient::OnWorldReset()
{
    // Results still on their way find no pending entry and are dropped.
    m_pending.clear();
    m_refused.clear();
    m_worker.CancelAll();
    m_registered = false;
}

void HttpClient::Shutdown()
{
    m_pending.clear();
    m_refused.clear();
    m_worker.Stop();
}

// Returns the reason for the first rule broken, or an empty string when the request may be sent.
// Header values are left out of the message, which ends up in the log.
std::string HttpClient::Problem(std::string_view url, std::string_view contentType,
                                const HttpRequestOptions& options)
{
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        return "the URL is not an http or https address";
    if (HasControlOrSpace(url))
        return "the URL contains spaces or control characters";
    if (HasLineBreak(contentType))
        return "the content type contains a line break";
    for (const auto& [name, value] : options.headers)
    {
        if (name.empty() || HasControlOrSpace(name) || name.find(':') != std::string::npos)
            return "the header name '" + UrlEncoding::PercentEncode(name) + "' is not valid";
        if (HasLineBreak(value))
            return "the value of header '" + name + "' contains a line break";
    }
    return {};
}

HttpRequestId HttpClient::Track(Callback callback, const Ref<Object>& owner)
{
    EnsureRegistered();
    // Ids start at 1 and go on counting across resets, so a late result cannot match a newer
    // request.
    HttpRequestId id = m_nextId++;
    // hasOwner is kept apart from the id so that Deliver can tell a request without an owner from
    // one whose owner is gone.
    m_pending.emplace(id, Pending{std::move(callback), owner.Id(), !owner.Id().IsNull()});
    return id;
}

// The request is tracked like a sent one, so it has a real id, counts as pending and can be
// cancelled before its failure is delivered.
HttpRequestId HttpClient::Refuse(Callback callback, Ref<Object> owner, std::string reason)
{
    Log::Error("HttpClient: a request was refused: " + reason);
    HttpRequestId id = Track(std::move(callback), owner);
    m_refused.push_back(HttpCompletion{id, HttpResult{0, {}, std::move(reason), false}});
    return id;
}

HttpRequestId HttpClient::Post(std::string url, std::string body, std::string contentType, Callback callback,
                               HttpRequestOptions options, Ref<Object> owner)
{
    if (m_exiting)
        return 0;
    std::string problem = Problem(url, contentType, options);
    if (!problem.empty())
        return Refuse(std::move(callback), owner, std::move(problem));
    HttpRequestId id = Track(std::move(callback), owner);
    m_worker.Submit(HttpJob{id, std::move(url), std::move(body), std::move(contentType), std::move(options)});
    return id;
}

HttpRequestId HttpClient::PostForm(std::string url, const std::map<std::string, std::string>& fields,
                                   Callback callback, HttpRequestOptions options, Ref<Object> owner)
{
    return Post(std::move(url), UrlEncoding::FormEncode(fields), FORM_CONTENT_TYPE, std::move(callback),
                std::move(options), owner);
}

HttpRequestId HttpClient::PostJson(std::string url, std::string jsonText, Callback callback,
                                   HttpRequestOptions options, Ref<Object> owner)
{
    // Tested before the JSON check as well, because Refuse would otherwise track a request during
    // exit.
    if (m_exiting)
        return 0;
    if (!nlohmann::json::accept(jsonText))
        return Refuse(std::move(callback), owner, "the JSON body does not parse");
    return Post(std::move(url), std::move(jsonText), JSON_CONTENT_TYPE, std::move(callback),
                std::move(options), owner);
}

bool HttpClient::Cancel(HttpRequestId id)
{
    // Erasing the entry is what stops the callback; the steps below only save work. From inside
    // its own callback a request is no longer pending, so this returns false.
    if (m_pending.erase(id) == 0)
        return false;
    std::erase_if(m_refused, [id](const HttpCompletion& refused) { return refused.id == id; });
    m_worker.Cancel(id);
    return true;
}

void HttpClient::BeginFrame()
{
    m_worker.TakeCompleted(m_delivery);
    if (!m_refused.empty())
    {
        m_delivery.insert(m_delivery.end(), std::make_move_iterator(m_refused.begin()),
                          std::make_move_iterator(m_refused.end()));
        // Emptied before any callback runs, so a request refused inside a callback waits for the
        // next frame.
        m_refused.clear();
    }
    // By index: a callback may post again (its result comes in a later frame).
    for (size_t i = 0; i < m_delivery.size(); ++i)
        Deliver(m_delivery[i]);
    // TakeCompleted swaps this vector with the worker's list, so it must be empty again by the
    // next frame.
    m_delivery.clear();
}

void HttpClient::Deliver(HttpCompletion& completion)
{
    auto found = m_pending.find(completion.id);
    if (found == m_pending.end())
        return; // cancelled, or abandoned by a reset
    // The entry is moved out and erased before the call, because the callback may post or cancel
    // and so change the map.
    Pending pending = std::move(found->second);
    m_pending.erase(found);
    if ((pending.hasOwner && !ObjectTable::Resolve(pending.owner)) || !pending.callback)
        return;
    // An exception stops here, so the other results of this frame are still delivered.
    try
    {
        pending.callback(completion.result);
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("HttpClient: a request's callback threw: ") + error.what());
    }
    catch (...)
    {
        Log::Error("HttpClient: a request's callback threw");
    }
}

} // namespace Engine
