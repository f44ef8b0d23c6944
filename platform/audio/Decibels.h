#pragma once
// Volume in decibels and as a linear factor. SILENCE_DB and below is silence, as mixers show it.

#include <cmath>

namespace Engine
{

struct Decibels
{
    static constexpr float SILENCE_DB = -80.0f;

    static float ToLinear(float decibels)
    {
        if (!(decibels > SILENCE_DB)) // NaN too
            return 0.0f;
        return std::pow(10.0f, decibels / 20.0f);
    }
    static float FromLinear(float linear)
    {
        if (!(linear > 0.0f))
            return SILENCE_DB;
        const float decibels = 20.0f * std::log10(linear);
        return decibels < SILENCE_DB ? SILENCE_DB : decibels;
    }
};

} // namespace Engine
