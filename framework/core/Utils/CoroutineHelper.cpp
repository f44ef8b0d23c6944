/*
 * Passes routines on to the behaviour's own StartRoutine and StopRoutine, handing over ownership
 * of each started routine.
 */
#include "framework/core/Utils/CoroutineHelper.h"

#include <utility>

namespace MWCore::Utils
{

Engine::RoutineHandle CoroutineHelper::Run(Engine::Routine routine)
{
    return StartRoutine(std::move(routine));
}

void CoroutineHelper::Stop(Engine::RoutineHandle handle)
{
    StopRoutine(handle);
}

} // namespace MWCore::Utils
