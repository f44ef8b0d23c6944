#pragma once
// The shared routine host: a singleton behaviour on which routines that belong to no particular
// object run (delayed calls, tweens of the gameplay framework, audio fades). Its object is kept
// across scene loads; its routines end with it.

#include "framework/core/Utils/MonoSingleton.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace MWCore::Utils
{

class CoroutineHelper : public MonoSingleton<CoroutineHelper>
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
    // Delayed calls and fades outlive the scene that started them.
    bool PerisistBetweenScenes() override { return true; }
};

} // namespace MWCore::Utils
