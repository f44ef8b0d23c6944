/*
 * Registers the camera components with the component registry, each under a string equal to its
 * class name. The brain, lens state and impulse listener go through RegisterSingle: they work as a
 * set on one object, where the brain writes the lens and picks up the shake.
 */
#include "platform/camera/CameraComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraImpulseListener.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/CameraLensState.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"

namespace Engine
{

void RegisterCameraComponents()
{
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<CameraTargetGroup>("CameraTargetGroup");
    ComponentRegistry::Register<CameraImpulseSource>("CameraImpulseSource");
    ComponentRegistry::RegisterSingle<CameraBrain>("CameraBrain");
    ComponentRegistry::RegisterSingle<CameraLensState>("CameraLensState");
    ComponentRegistry::RegisterSingle<CameraImpulseListener>("CameraImpulseListener");
}

} // namespace Engine
