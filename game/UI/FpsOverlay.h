#pragma once
// The frame-rate readout that `squad --show-fps` puts in the bottom left corner: a copy of the
// "Prefabs/UI/FpsCounter" template (a FrameCounterWidget on a text, on a canvas of its own over
// everything), kept across scene changes.

#include "platform/scene/GameObject.h"

#include <string_view>

class FpsOverlay
{
public:
    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/UI/FpsCounter";

    FpsOverlay() = delete;

    // The overlay's object, or null (the loader logs why) when the template will not load.
    static Engine::GameObject* Show();
};
