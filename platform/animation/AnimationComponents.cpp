/*
 * Enters the animation types in the component registry under their type names, using a different
 * registration call for the animator, the director and the controller settings.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/assets/ComponentRegistry.h"

namespace Engine
{

void RegisterAnimationComponents()
{
    ComponentRegistry::RegisterSingle<Animator>("Animator");
    ComponentRegistry::Register<PlayableDirector>("PlayableDirector");
    ComponentRegistry::RegisterSettings<AnimatorController>("AnimatorController");
}

} // namespace Engine
