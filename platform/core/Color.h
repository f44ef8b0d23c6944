#pragma once
// An RGBA colour with float channels, nominally in [0, 1] (values outside are kept, for HDR
// tints). Default-constructed it is CLEAR (0, 0, 0, 0). Channels are plain public fields like a
// vector's components.

#include "platform/core/MathTypes.h"

namespace Engine
{

class Color
{
public:
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr Vector4 ToVector4() const { return Vector4(r, g, b, a); }
    // This colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }

    static const Color WHITE;
    static const Color BLACK;
    static const Color RED;
    static const Color GREEN;
    static const Color BLUE;
    static const Color YELLOW;
    static const Color CYAN;
    static const Color MAGENTA;
    static const Color GREY;
    static const Color CLEAR;

    // Channel-wise blend; Lerp limits t to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t)
    {
        return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                     from.a + (to.a - from.a) * t);
    }

    // Hue, saturation and value each in [0, 1] (hue wraps, the others are clamped); alpha 1.
    static Color HSVToRGB(float hue, float saturation, float value);
    // The hue, saturation and value of c's RGB as (h, s, v): hue in [0, 1), 0 for greys; for
    // channels in [0, 1], saturation and value in [0, 1].
    static Vector3 RGBToHSV(const Color& c);

    constexpr Color operator+(const Color& o) const { return Color(r + o.r, g + o.g, b + o.b, a + o.a); }
    constexpr Color operator-(const Color& o) const { return Color(r - o.r, g - o.g, b - o.b, a - o.a); }
    constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
    constexpr Color operator*(float s) const { return Color(r * s, g * s, b * s, a * s); }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    constexpr bool operator==(const Color& o) const = default;
};

inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::RED{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::GREEN{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::YELLOW{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::CYAN{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::GREY{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::CLEAR{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace Engine
