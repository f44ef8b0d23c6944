#include "framework/core/Analytics/AnalyticsEndpoint.h"

#include <algorithm>
#include <cctype>

namespace MWAnalytics::Analytics
{
namespace
{
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The text after "scheme://", or npos-free empty view when the scheme is not the given one.
bool StripScheme(std::string_view url, std::string_view scheme, std::string_view& rest)
{
    const std::string prefix = std::string(scheme) + "://";
    if (url.size() < prefix.size() || Lower(url.substr(0, prefix.size())) != prefix)
        return false;
    rest = url.substr(prefix.size());
    return true;
}

bool HasControlOrSpace(std::string_view text)
{
    // The cast keeps bytes from 0x80 up out of the match; as a signed char they would be negative
    // and count as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7F'; });
}
} // namespace

std::string AnalyticsEndpoint::HostOf(std::string_view url)
{
    std::string_view rest;
    if (!StripScheme(url, "https", rest) && !StripScheme(url, "http", rest))
        return {};
    const size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    // Credentials before '@' are not part of the host.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    if (authority.starts_with('['))
    {
        // An IPv6 host holds colons itself, so the brackets delimit it: in "[::1]:8080" the
        // closing one is at 4, giving "::1".
        const size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string() : Lower(authority.substr(1, close - 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

bool AnalyticsEndpoint::IsLoopbackHost(std::string_view host)
{
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

AnalyticsEndpoint::Verdict AnalyticsEndpoint::Check(std::string_view url, std::string* reason)
{
    auto refuse = [reason](const char* why)
    {
        if (reason)
            *reason = why;
        return Verdict::REFUSED;
    };
    if (url.empty())
        return Verdict::EMPTY;
    if (HasControlOrSpace(url))
        return refuse("the address holds spaces or control characters");
    std::string_view rest;
    const bool secure = StripScheme(url, "https", rest);
    if (!secure && !StripScheme(url, "http", rest))
        return refuse("only https addresses are accepted");
    const std::string host = HostOf(url);
    if (host.empty())
        return refuse("the address names no host");
    if (!secure && !IsLoopbackHost(host))
        return refuse("plain http is accepted only to this machine (127.0.0.1, ::1, localhost); use https");
    return Verdict::ACCEPTED;
}

} // namespace MWAnalytics::Analytics
