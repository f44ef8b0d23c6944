#pragma once
// The size of the screen (the window's drawable area, or the off-screen target) in pixels.
// The render system sets it from its renderer every frame; with no renderer it keeps the
// portrait default, so that headless game code sees a plausible phone screen.

#include <cstdint>

namespace Engine
{

class Screen
{
public:
    static constexpr int32_t DEFAULT_WIDTH = 540;
    static constexpr int32_t DEFAULT_HEIGHT = 960;

    static int32_t Width() { return s_width; }
    static int32_t Height() { return s_height; }
    // Negative sizes count as zero (a minimised window has no area).
    static void SetSize(int32_t width, int32_t height);
    static void ResetSize() { SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT); }

private:
    static inline int32_t s_width = DEFAULT_WIDTH;
    static inline int32_t s_height = DEFAULT_HEIGHT;
};

} // namespace Engine
