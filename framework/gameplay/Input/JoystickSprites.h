#pragma once
// Round sprites for the joystick's visuals, drawn in code (the UI image draws rectangles, and a
// joystick reads best as a ring with a round knob). The textures are one alpha channel, so that
// the image's colour tints them; edges fade over one pixel.

#include "platform/render/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace MWGameplay
{

class JoystickSprites
{
public:
    static constexpr int32_t DEFAULT_SIZE = 128;

    // A ring touching the texture's edges, `thickness` wide as a fraction of its radius (1 or
    // more gives a full disc). A size below 1 counts as 1.
    static std::unique_ptr<Engine::Texture2D> MakeRing(std::string name, int32_t size, float thickness);
};

} // namespace MWGameplay
