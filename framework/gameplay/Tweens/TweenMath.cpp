/*
 * Screens tween times for NaN alone: infinite and negative values pass through unchanged, and NaN
 * becomes 0 after a logged warning.
 */
#include "framework/gameplay/Tweens/TweenMath.h"

#include "platform/core/Log.h"

#include <string>

namespace MWGameplay
{

float TweenMath::CheckedSeconds(float seconds, const char* member, const char* parameter)
{
    if (!std::isnan(seconds))
        return seconds;
    Engine::Log::Warning(std::string("CoroutineUtils.") + member + ": " + parameter +
                         " is not a number; 0 is used");
    return 0.0f;
}

} // namespace MWGameplay
