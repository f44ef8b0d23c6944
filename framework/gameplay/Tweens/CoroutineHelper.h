#pragma once
// The shared routine host: a scene-wide singleton behaviour on which routines that belong to no
// particular object run (delayed calls, AutoExtensions tweens). Its routines end with it.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace MWGameplay
{

class CoroutineHelper : public MWCore::Utils::MonoSingleton<CoroutineHelper>
{
public:
    // Starts the routine on this host; its first step runs before this returns. The handle is
    // null if the routine ended in that step.
    Engine::RoutineHandle Run(Engine::Routine routine);
    // Stops a routine started here: no further step and no callback. A handle of a routine
    // that has ended does nothing.
    void Stop(Engine::RoutineHandle handle);

protected:
    void Init() override {}
};

} // namespace MWGameplay
