/*
 * Runs the registration function of each subsystem included here, one after another, and registers
 * nothing directly itself.
 */
#include "platform/engine/EngineComponents.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/camera/CameraComponents.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace Engine
{

// A further subsystem needs both its include above and its call in this list, or its types stay
// unregistered.
void RegisterEngineComponents()
{
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterCameraComponents();
    RegisterNavigationComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
}

} // namespace Engine
