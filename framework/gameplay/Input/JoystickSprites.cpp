/*
 * Computes a ring's alpha values pixel by pixel from the distance to the centre and hands them to
 * a new texture that the caller owns.
 */
#include "framework/gameplay/Input/JoystickSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace MWGameplay
{

std::unique_ptr<Engine::Texture2D> JoystickSprites::MakeRing(std::string name, int32_t size, float thickness)
{
    size = std::max(size, 1);
    // Size 128 with thickness 0.25 gives an outer radius of 64 and an inner one of 48.
    const float outer = 0.5f * static_cast<float>(size);
    const float inner = outer * (1.0f - std::clamp(thickness, 0.0f, 1.0f));
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
        {
            // Measured from the pixel's centre, hence the 0.5, which keeps the ring symmetrical.
            const float dx = static_cast<float>(x) + 0.5f - outer;
            const float dy = static_cast<float>(y) + 0.5f - outer;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Coverage of the pixel by the band between the two circles, over one pixel of fade.
            const float outside = std::clamp(outer - distance + 0.5f, 0.0f, 1.0f);
            // A full disc skips the inner fade; otherwise the middle pixel of an odd size, at
            // distance 0, would come out half transparent.
            const float inside = inner > 0.0f ? std::clamp(distance - inner + 0.5f, 0.0f, 1.0f) : 1.0f;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround(255.0f * outside * inside));
        }
    auto texture =
        std::make_unique<Engine::Texture2D>(std::move(name), size, size, Engine::TextureFormat::ALPHA8);
    texture->SetPixels(std::move(pixels));
    return texture;
}

} // namespace MWGameplay
