/*
 * Starts a layer's record with its pending request and turns that request into the active state.
 */
#include "framework/gameplay/Animation/LayerData.h"

#include <utility>

namespace MWGameplay
{

LayerData::LayerData(AnimationHelperState state, std::function<void()> callback, float start, uint64_t step)
    : animationCompleteCallback(std::move(callback)), startTime(start), nextAnimationState(std::move(state)),
      requestStep(step)
{
}

void LayerData::SetupNewActiveState(const AnimationHelperState& newActive)
{
    // The copy comes before the reset, so newActive may refer to the value held in
    // nextAnimationState.
    activeAnimationState = newActive;
    nextAnimationState.reset();
    currentlClipTime = startTime;
    animationFinished = false;
    animationStarted = true;
}

} // namespace MWGameplay
