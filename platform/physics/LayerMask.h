#pragma once
// The 32 physics layers by name, and masks built from names. The table starts with the engine's
// built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"); the
// physics settings name the rest. A world reset restores the built-in table.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class LayerMask
{
public:
    static constexpr int32_t LAYER_COUNT = 32;
    static constexpr int32_t ALL_LAYERS = -1;
    static constexpr int32_t IGNORE_RAYCAST_LAYER = 2;

    static constexpr int32_t MaskOf(int32_t layer)
    {
        return layer >= 0 && layer < LAYER_COUNT ? static_cast<int32_t>(1u << layer) : 0;
    }
    static constexpr bool Contains(int32_t mask, int32_t layer)
    {
        return (static_cast<uint32_t>(mask) & static_cast<uint32_t>(MaskOf(layer))) != 0;
    }

    // The layer of that name, or -1.
    static int32_t NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed layer or one outside 0..31.
    static const std::string& LayerToName(int32_t layer);
    // The mask of the named layers; an unknown name adds nothing and logs a warning.
    static int32_t GetMask(std::initializer_list<std::string_view> names);

    static void SetLayerName(int32_t layer, std::string name);
    // Replaces the table: entry i names layer i; missing entries are unnamed. More than 32
    // entries is refused with an error naming `source`.
    static bool SetLayerNames(const std::vector<std::string>& names, std::string_view source);
    static std::vector<std::string> LayerNames();
    static void ResetLayerNames();
};

} // namespace Engine
