#pragma once
// Registers the rendering components with the ComponentRegistry under the names authored data
// uses: Camera, Light, MeshFilter, MeshRenderer, LineRenderer, ParticleSystem. Calling it again
// is harmless. (RegisterEngineComponents is the place to call it from.)

namespace Engine
{

void RegisterRenderComponents();

} // namespace Engine
