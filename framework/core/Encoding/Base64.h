#pragma once
// Base64 with the standard alphabet and "=" fill, as the save envelope stores its payload.

#include <optional>
#include <string>
#include <string_view>

namespace MWCore::Utils
{

class Base64
{
public:
    static std::string Encode(std::string_view bytes);
    // The bytes, or nullopt for text that is not Base64. Line breaks and spaces are skipped (as
    // other encoders may wrap lines); the "=" fill may be left off, but nothing may follow it.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace MWCore::Utils
