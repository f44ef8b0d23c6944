#pragma once
// Asks a server for a record: a POST with no body and the header "Content-Type:
// application/json", whose answer is read as a ServerData of the asked kind and announced with
// HTTPResponseReceived. A network error, an answer that is not 2xx, or one that does not hold
// a JSON object is announced with HTTPErrorReceived (and logged, without the address). Each
// request keeps its own kind, so answers to overlapping requests cannot be mixed up.

#include "framework/core/Analytics/ServerData.h"
#include "platform/events/Event.h"
#include "platform/net/HttpClient.h"

#include <optional>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class HTTPRequester
{
public:
    static constexpr std::string_view ERROR_PREFIX = "Error While Sending: ";

    HTTPRequester() = delete;

    static Engine::HttpRequestId GetData(const std::string& url, ServerDataType serverDataType);
    static Engine::HttpRequestId HTTPRequest(const std::string& url, ServerDataType serverDataType);
    static Engine::HttpRequestId PostRequest(const std::string& url, ServerDataType dataType);

    // Nullopt when the text holds no JSON object.
    static std::optional<ServerData> ParseData(std::string_view json, ServerDataType type);

    static inline Engine::Event<const ServerData&> HTTPResponseReceived{Engine::EventScope::STATIC};
    static inline Engine::Event<const std::string&> HTTPErrorReceived{Engine::EventScope::STATIC};

private:
    static void OnCompleted(const Engine::HttpResult& result, ServerDataType dataType);
    static void ReportError(const std::string& error);
};

} // namespace MWAnalytics::Analytics
