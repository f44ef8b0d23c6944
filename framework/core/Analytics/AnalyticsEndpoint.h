#pragma once
// Which upload addresses are acceptable. The records carry install IDs, so they travel only
// encrypted (https) or not off this machine at all (plain http to 127.0.0.1, ::1 or localhost).

#include <cstdint>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class AnalyticsEndpoint
{
public:
    enum class Verdict : int32_t
    {
        EMPTY = 0,    // no endpoint: nothing is uploaded
        ACCEPTED = 1, // https, or http to a loopback host
        REFUSED = 2,  // anything else
    };

    // *reason says why a refused address is refused (without the address itself, which may
    // carry keys).
    static Verdict Check(std::string_view url, std::string* reason = nullptr);
    // The host part of an http(s) URL, lower case, without brackets or port; "" when none.
    static std::string HostOf(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
};

} // namespace MWAnalytics::Analytics
