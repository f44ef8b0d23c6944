#pragma once
// The outcome of an HTTP request, as handed to its callback on the main thread.

#include <cstdint>
#include <string>

namespace Engine
{

struct HttpResult
{
    int32_t status = 0; // the HTTP status code; 0 when no response arrived
    std::string body;   // the response body (possibly partial when the transfer failed)
    std::string error;  // empty on success; "timeout", "HTTP 404", or the transport's message
    bool ok = false;    // true only for a completed transfer with a 2xx status
};

} // namespace Engine
