#pragma once
// What an AnimatorHelper tracks for one controller layer: the state it asked for and has not
// seen entered yet (pending), the state it saw entered (active), the action to run once when
// the active state finishes, and the flags of that cycle.

#include "framework/gameplay/Animation/AnimationHelperState.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace MWGameplay
{

class LayerData
{
public:
    // `requestStep` is the animation step count when the request was made: the controller
    // shows the state only after a later step.
    LayerData(AnimationHelperState state, std::function<void()> callback, float startTime,
              uint64_t requestStep);

    void SetupNewActiveState(const AnimationHelperState& newActive);

    std::optional<AnimationHelperState> activeAnimationState;
    std::function<void()> animationCompleteCallback;
    float currentlClipTime = 0.0f; // normalised time of the layer's current state
    float startTime = 0.0f;        // normalised time the requested state starts at
    std::optional<AnimationHelperState> nextAnimationState;
    bool animationFinished = false;
    bool animationStarted = false;
    uint64_t requestStep = 0;
};

} // namespace MWGameplay
