/*
 * Adds the rendering components to the ComponentRegistry, then the material and mesh asset kinds,
 * so one call sets up both. The strings are the names authored data uses, so changing one breaks
 * the data that holds it.
 */
#include "platform/render/RenderComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/VideoPlayer.h"

namespace Engine
{

void RegisterRenderComponents()
{
    ComponentRegistry::RegisterSingle<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::RegisterSingle<MeshFilter>("MeshFilter");
    ComponentRegistry::RegisterSingle<MeshRenderer>("MeshRenderer");
    ComponentRegistry::RegisterSingle<LineRenderer>("LineRenderer");
    ComponentRegistry::RegisterSingle<ParticleSystem>("ParticleSystem");
    ComponentRegistry::RegisterSingle<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
    // Has its own static flag, so repeated calls add the asset kinds once.
    RegisterRenderAssets();
}

} // namespace Engine
