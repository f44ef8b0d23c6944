#include "framework/core/CoreComponents.h"

#include "framework/core/UI/Screen.h"
#include "framework/core/UI/ScreenManager.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWCore
{

void RegisterCoreComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSingle<MWUserInterface::ScreenManager>("ScreenManager");
    ComponentRegistry::RegisterSingle<MWUserInterface::Screen>("Screen");
}

} // namespace MWCore
