#pragma once
// Scene-wide lighting: the ambient light, fog, and how far shadows reach. One current record
// for the process; a world reset restores the defaults. Authored as a settings record (see
// Reflect); set in code with RenderSettings::Set.

#include "platform/core/Color.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <iterator>

namespace Engine
{

enum class FogMode : int32_t
{
    LINEAR = 1,
    EXPONENTIAL = 2,
    EXPONENTIAL_SQUARED = 3,
};

template <> struct EnumNames<FogMode>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"LINEAR", 1}, {"EXPONENTIAL", 2}, {"EXPONENTIAL_SQUARED", 3}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

struct RenderSettingsRecord
{
    Color ambientLight{0.52f, 0.55f, 0.62f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::LINEAR;
    Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 30.0f;
    float fogEndDistance = 120.0f;
    // Shadows are drawn up to this far from the camera.
    float shadowDistance = 60.0f;

    void Reflect(Fields& fields);
    bool operator==(const RenderSettingsRecord&) const = default;
};

class RenderSettings
{
public:
    static const RenderSettingsRecord& Current() { return s_current; }
    static void Set(const RenderSettingsRecord& settings);
    static void ResetToDefaults() { s_current = RenderSettingsRecord{}; }

private:
    static inline RenderSettingsRecord s_current{};
};

} // namespace Engine
