#pragma once
// A stable 32-bit string hash (FNV-1a), the same on every platform and build. Animator states
// and parameters are addressed by it; being constexpr, it also serves as a case label.

#include <cstdint>
#include <string_view>

namespace Engine
{

constexpr uint32_t StringHash(std::string_view text)
{
    constexpr uint32_t OFFSET_BASIS = 2166136261u;
    constexpr uint32_t PRIME = 16777619u;
    uint32_t hash = OFFSET_BASIS;
    for (char c : text)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= PRIME;
    }
    return hash;
}

} // namespace Engine
