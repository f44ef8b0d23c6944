/*
 * Sends a body-less POST and turns its completion into one of two events. GetData and HTTPRequest
 * are other names for PostRequest; OnCompleted then either parses the answer and announces it or
 * passes a message to ReportError.
 */
#include "framework/core/Analytics/HTTPRequester.h"

#include "platform/core/Log.h"

namespace MWAnalytics::Analytics
{

Engine::HttpRequestId HTTPRequester::GetData(const std::string& url, ServerDataType serverDataType)
{
    return PostRequest(url, serverDataType);
}

Engine::HttpRequestId HTTPRequester::HTTPRequest(const std::string& url, ServerDataType serverDataType)
{
    return PostRequest(url, serverDataType);
}

Engine::HttpRequestId HTTPRequester::PostRequest(const std::string& url, ServerDataType dataType)
{
    // The kind is captured by value because the callback may run after this call has returned.
    return Engine::HttpClient::Get().Post(url, std::string(), Engine::HttpClient::JSON_CONTENT_TYPE,
                                          [dataType](const Engine::HttpResult& result)
                                          { OnCompleted(result, dataType); });
}

std::optional<ServerData> HTTPRequester::ParseData(std::string_view json, ServerDataType type)
{
    return ServerData::CreateFromJSON(json, type);
}

void HTTPRequester::OnCompleted(const Engine::HttpResult& result, ServerDataType dataType)
{
    if (!result.ok)
    {
        // A failure without error text is reported by its status, for example "HTTP 404".
        ReportError(result.error.empty() ? "HTTP " + std::to_string(result.status) : result.error);
        return;
    }
    std::optional<ServerData> data = ParseData(result.body, dataType);
    if (!data)
    {
        ReportError("the answer holds no JSON object");
        return;
    }
    // Listeners get a reference to a local object, so they must copy what they want to keep.
    HTTPResponseReceived.Send(*data);
}

void HTTPRequester::ReportError(const std::string& error)
{
    Engine::Log::Warning(std::string(ERROR_PREFIX) + error);
    HTTPErrorReceived.Send(error);
}

} // namespace MWAnalytics::Analytics
