#pragma once
// An axis-aligned rectangle by its lower-left corner and size: camera viewports (in viewport
// units, 0..1) and screen areas (in pixels, origin at the lower left, y up).

#include "platform/core/MathTypes.h"

#include <cstdint>

namespace Engine
{

class Fields;

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    constexpr bool Contains(const Vector2& p) const
    {
        return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax();
    }

    void Reflect(Fields& fields);
    constexpr bool operator==(const Rect&) const = default;
};

// A rectangle of whole pixels, origin at the lower left.
struct PixelRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const PixelRect&) const = default;
};

} // namespace Engine
