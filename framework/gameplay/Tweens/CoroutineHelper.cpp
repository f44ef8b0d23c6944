/*
 * Forwards Run and Stop to the host's own StartRoutine and StopRoutine, moving the routine in.
 */
#include "framework/gameplay/Tweens/CoroutineHelper.h"

#include <utility>

namespace MWGameplay
{

Engine::RoutineHandle CoroutineHelper::Run(Engine::Routine routine)
{
    return StartRoutine(std::move(routine));
}

void CoroutineHelper::Stop(Engine::RoutineHandle handle)
{
    StopRoutine(handle);
}

} // namespace MWGameplay
