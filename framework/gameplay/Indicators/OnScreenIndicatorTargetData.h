#pragma once
// One target that OnScreenIndicators tracks: the world object, its indicator copy, the cached
// forward projection and the once-only notification flags.

#include "platform/core/MathTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <functional>

namespace MWGameplay
{

struct OnScreenIndicatorTargetData
{
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::GameObject> indicator;
    int32_t uniqueId = 0;
    Engine::Vector3 projectedPosition{0.0f, 0.0f, 0.0f};
    bool projectionCalculated = false;
    bool onceOnScreen = false;
    bool onScreenNotified = false;
    bool outOfScreenNotified = false;
    bool forceShowOnScreen = false;
    bool wasOnScreen = true;
    bool active = true;
    std::function<void()> EnterScreenCallback;
    std::function<void()> ExitScreenCallback;
};

} // namespace MWGameplay
