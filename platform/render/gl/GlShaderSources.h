#pragma once
// The GLSL 3.30 sources of the GL backend's programs. Attribute locations are fixed here and
// in the code that sets up the vertex arrays:
//   0 position, 1 colour, 2 uv (overlay), 4..7 instance matrix columns (meshes),
//   4 instance position and size, 5 instance colour (particles).

namespace Engine::GlShaderSources
{

extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const SHADOW_VERTEX;
extern const char* const SHADOW_FRAGMENT;
extern const char* const COLORED_VERTEX;
extern const char* const COLORED_FRAGMENT;
extern const char* const PARTICLE_VERTEX;
extern const char* const PARTICLE_FRAGMENT;
extern const char* const OVERLAY_VERTEX;
extern const char* const OVERLAY_FRAGMENT;

} // namespace Engine::GlShaderSources
