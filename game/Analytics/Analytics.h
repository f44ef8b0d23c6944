#pragma once
// The analytics component of the first scene: when it wakes it sets the application's target
// frame rate to TARGET_FRAME_RATE frames a second.

#include "platform/app/Application.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>

class Analytics : public Engine::Behaviour
{
public:
    static constexpr int32_t TARGET_FRAME_RATE = 60;

protected:
    void Awake() override { Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE); }
};
