#pragma once
// Percent-encoding for URLs and form bodies. Bytes outside the unreserved set (letters, digits
// and - . _ ~) become %XX with upper-case hex digits; UTF-8 text is encoded byte by byte.

#include <map>
#include <string>
#include <string_view>

namespace Engine
{

class UrlEncoding
{
public:
    // For a URL component: a space becomes %20.
    static std::string PercentEncode(std::string_view text);
    // For application/x-www-form-urlencoded: as PercentEncode, but a space becomes '+'.
    static std::string FormEncodeComponent(std::string_view text);
    // "name=value&name=value", in the map's (sorted) key order, both sides form-encoded.
    static std::string FormEncode(const std::map<std::string, std::string>& fields);
};

} // namespace Engine
