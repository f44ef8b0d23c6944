/*
 * Keeps one process-wide table of 32 layer names and answers lookups between names, indices and
 * masks from it. An empty string marks an unnamed layer. The table is built on first use, and both
 * setters register a world reset hook before they write, so a reset brings the built-in names
 * back. Out-of-range writes are logged and leave the table as it was.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"

#include <array>

namespace Engine
{

namespace
{
using NameTable = std::array<std::string, LayerMask::LAYER_COUNT>;

NameTable BuiltInNames()
{
    NameTable names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

NameTable& Names()
{
    // A function-local static is built at the first call, so the table is ready even for callers
    // that run during static initialisation.
    static NameTable names = BuiltInNames();
    return names;
}

// Changes to the table are undone by a world reset, so tests start from the built-in names.
void EnsureResetHook()
{
    // The flag keeps repeated changes from adding a hook each time.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    World::Get().AddResetHook([] { LayerMask::ResetLayerNames(); });
}
} // namespace

int32_t LayerMask::NameToLayer(std::string_view name)
{
    // Without this an empty name would match the first unnamed layer, such as 3 in the built-in
    // table. When a name is used twice, the lowest layer wins.
    if (name.empty())
        return -1;
    const NameTable& names = Names();
    for (int32_t i = 0; i < LAYER_COUNT; ++i)
        if (names[i] == name)
            return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int32_t layer)
{
    // A static empty string gives the returned reference something lasting to point to.
    static const std::string NONE;
    return layer >= 0 && layer < LAYER_COUNT ? Names()[layer] : NONE;
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    // Unsigned, so that layer 31 can set the top bit. "Default" and "Water" give 1 | 16 = 17.
    uint32_t mask = 0;
    for (std::string_view name : names)
    {
        int32_t layer = NameToLayer(name);
        if (layer < 0)
        {
            Log::Warning("LayerMask::GetMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int32_t layer, std::string name)
{
    if (layer < 0 || layer >= LAYER_COUNT)
    {
        Log::Error("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    EnsureResetHook();
    Names()[layer] = std::move(name);
}

bool LayerMask::SetLayerNames(const std::vector<std::string>& names, std::string_view source)
{
    if (names.size() > static_cast<size_t>(LAYER_COUNT))
    {
        Log::Error(std::string(source) + ": m_layerNames has " + std::to_string(names.size()) +
                   " entries; there are only 32 layers");
        return false;
    }
    EnsureResetHook();
    NameTable& table = Names();
    // Walks all the layers, not just the given names, so a list of two also clears layers 2 to 31,
    // built-in names included.
    for (int32_t i = 0; i < LAYER_COUNT; ++i)
        table[i] = static_cast<size_t>(i) < names.size() ? names[i] : std::string();
    return true;
}

std::vector<std::string> LayerMask::LayerNames()
{
    const NameTable& names = Names();
    return std::vector<std::string>(names.begin(), names.end());
}

void LayerMask::ResetLayerNames()
{
    Names() = BuiltInNames();
}

} // namespace Engine
