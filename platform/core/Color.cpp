/*
 * Blends colours and converts between RGB and HSV. Both conversions use the same circle of six hue
 * sectors, starting at red.
 */
#include "platform/core/Color.h"

#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::HSVToRGB(float hue, float saturation, float value)
{
    float s = Mathf::Clamp01(saturation);
    float v = Mathf::Clamp01(value);
    // The hue circle in six sectors: red, yellow, green, cyan, blue, magenta.
    float sectorPosition = Mathf::Repeat(hue, 1.0f) * 6.0f;
    int sector = std::min(5, static_cast<int>(sectorPosition));
    // Hue 0.25 at full saturation and value gives position 1.5, so sector 1, fraction 0.5 and the
    // colour (0.5, 1, 0).
    float fraction = sectorPosition - static_cast<float>(sector);
    float lowest = v * (1.0f - s);
    float falling = v * (1.0f - s * fraction);
    float rising = v * (1.0f - s * (1.0f - fraction));
    switch (sector)
    {
    case 0:
        return Color(v, rising, lowest);
    case 1:
        return Color(falling, v, lowest);
    case 2:
        return Color(lowest, v, rising);
    case 3:
        return Color(lowest, falling, v);
    case 4:
        return Color(rising, lowest, v);
    default:
        return Color(v, lowest, falling);
    }
}

Vector3 Color::RGBToHSV(const Color& c)
{
    float highest = std::max({c.r, c.g, c.b});
    float lowest = std::min({c.r, c.g, c.b});
    float range = highest - lowest;
    // Black has no highest channel to divide by, so its saturation is 0.
    float saturation = highest > 0.0f ? range / highest : 0.0f;
    // Equal channels have no hue and would divide by zero below.
    if (!(range > 0.0f))
        return Vector3(0.0f, saturation, highest);

    float sector = 0.0f;
    if (highest == c.r)
        sector = (c.g - c.b) / range;
    else if (highest == c.g)
        sector = 2.0f + (c.b - c.r) / range;
    else
        sector = 4.0f + (c.r - c.g) / range;
    // The red case goes negative when blue exceeds green: magenta gives -1, and -1/6 wraps to
    // about 0.833.
    return Vector3(Mathf::Repeat(sector / 6.0f, 1.0f), saturation, highest);
}

} // namespace Engine
