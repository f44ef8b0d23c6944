#pragma once
// What the attribution service reports about its start request.

#include <cstdint>
#include <string>

namespace MWAnalytics::Attribution
{

struct AttributionRequestResponse
{
    int32_t statusCode = 0; // HTTP-like: 200 when the service started
    std::string description;
};

} // namespace MWAnalytics::Attribution
