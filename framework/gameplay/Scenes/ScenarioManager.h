#pragma once
// An older scene-wide manager with nothing left in it, kept so that old content still loads.

#include "framework/core/Utils/MonoSingleton.h"

namespace MWGameplayDeprecated
{

class ScenarioManager : public MWCore::Utils::MonoSingleton<ScenarioManager>
{
};

} // namespace MWGameplayDeprecated
