/*
 * Binds the capture scene's component types, and two of their methods, to the strings that
 * authored data refers to.
 */
#include "framework/gameplay/Capture/CaptureComponents.h"

#include "framework/gameplay/Capture/CPIAnimationPlayer.h"
#include "framework/gameplay/Capture/CPICanvas.h"
#include "framework/gameplay/Capture/CPICompletedEvent.h"
#include "framework/gameplay/Capture/CPIFTUE.h"
#include "framework/gameplay/Capture/CPILevelCompleteScreen.h"
#include "platform/assets/ComponentRegistry.h"

namespace MWGameplay
{

void RegisterCaptureComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<CPIAnimationPlayer>("CPIAnimationPlayer");
    ComponentRegistry::Register<CPICanvas>("CPICanvas");
    ComponentRegistry::Register<CPIFTUE>("CPIFTUE");
    ComponentRegistry::Register<CPICompletedEvent>("CPICompletedEvent");
    // The text, not the C++ identifier, is what an authored call is matched by. The method can be
    // renamed in code as long as this string stays, while changing the string would break calls
    // already stored in scenes.
    ComponentRegistry::RegisterMethod<CPICompletedEvent>("TriggerCompleteEvent",
                                                         &CPICompletedEvent::TriggerCompleteEvent);
    ComponentRegistry::Register<CPILevelCompleteScreen>("CPILevelCompleteScreen");
    ComponentRegistry::RegisterMethod<CPILevelCompleteScreen>("PressedContinue",
                                                              &CPILevelCompleteScreen::PressedContinue);
}

} // namespace MWGameplay
