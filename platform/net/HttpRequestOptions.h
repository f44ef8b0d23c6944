#pragma once
// Per-request settings of an HTTP request. Time-outs of zero or less take the defaults: no
// request may wait forever.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{

struct HttpRequestOptions
{
    static constexpr int32_t DEFAULT_CONNECT_TIMEOUT_MS = 10000;
    static constexpr int32_t DEFAULT_TOTAL_TIMEOUT_MS = 30000;
    static constexpr size_t DEFAULT_MAX_RESPONSE_BYTES = 8u << 20;

    int32_t connectTimeoutMs = DEFAULT_CONNECT_TIMEOUT_MS;
    int32_t totalTimeoutMs = DEFAULT_TOTAL_TIMEOUT_MS;
    // Extra request headers (name, value); Content-Type comes from the request itself.
    std::vector<std::pair<std::string, std::string>> headers;
    // A longer response body fails the request with "response too large".
    size_t maxResponseBytes = DEFAULT_MAX_RESPONSE_BYTES;
};

} // namespace Engine
