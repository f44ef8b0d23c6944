/*
 * Declares a renderer that keeps its GL programs, uniform locations, vertex arrays and buffers as
 * members between frames. Draw receives the camera, lighting, draw list and target as arguments
 * and adds to the caller's stats. The private methods split one view into steps that share those
 * members. DrawShadowMap reports success as a bool, and DrawMeshBatches takes such an answer as
 * shadowsReady.
 */
#pragma once
// Draws one camera's view of the 3D scene with OpenGL: clears its viewport, draws the sun's
// shadow map, then opaque meshes (instanced, one draw per batch), line ribbons, transparent
// meshes, particles (instanced billboards) and debug lines.

#include "platform/render/RenderTypes.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlShadowMap.h"

#include <memory>
#include <string>

namespace Engine
{

class GlFrameTarget;

class GlScenePass
{
public:
    GlScenePass() = default;
    ~GlScenePass();
    // The members hold plain GL names, so a copy would refer to the same GL objects as its source.
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool Initialise(std::string& error);
    void Draw(const CameraView& camera, const SceneLighting& lighting, const SceneDrawList& list,
              const GlFrameTarget& target, const std::shared_ptr<GlContextToken>& context,
              RenderStats& stats);

private:
    // Locations of the u_ uniforms in MESH_VERTEX and MESH_FRAGMENT. A uniform added to either
    // shader needs a field here too.
    struct MeshUniforms
    {
        GLint viewProjection, shadowViewProjection, color, mode, sunDirection, sunColor, ambient;
        GLint cameraPosition, cameraForward, orthographic, shadowMap, shadowTaps, shadowStrength, shadowTexel;
        GLint fillAmount, fillColor, fillRange, fogMode, fogColor, fogParams;
    };
    struct ColoredUniforms
    {
        GLint viewProjection, tint, cameraPosition, fogMode, fogColor, fogParams;
    };
    struct ParticleUniforms
    {
        GLint viewProjection, cameraRight, cameraUp, tint;
    };

    void Clear(const CameraView& camera) const;
    void UploadInstances(const SceneDrawList& list);
    bool DrawShadowMap(const SceneLighting& lighting, const SceneDrawList& list,
                       const std::shared_ptr<GlContextToken>& context, RenderStats& stats);
    // Takes the batch list itself rather than the whole SceneDrawList, so opaque and transparent
    // batches can go through the same code.
    void DrawMeshBatches(const std::vector<MeshBatch>& batches, const CameraView& camera,
                         const SceneLighting& lighting, bool shadowsReady,
                         const std::shared_ptr<GlContextToken>& context, RenderStats& stats);
    void DrawRibbons(const CameraView& camera, const SceneLighting& lighting, const SceneDrawList& list,
                     RenderStats& stats);
    void DrawParticles(const CameraView& camera, const SceneDrawList& list, RenderStats& stats);
    void DrawLines(const CameraView& camera, const SceneDrawList& list, RenderStats& stats);
    // The mesh and coloured programs each have their own locations for the same three fog
    // uniforms, so the caller passes them in.
    void SetFog(GLint mode, GLint color, GLint params, const SceneLighting& lighting) const;

    GlProgram m_meshProgram;
    GlProgram m_shadowProgram;
    GlProgram m_coloredProgram;
    GlProgram m_particleProgram;
    MeshUniforms m_mesh{};
    // glUniform calls silently ignore location -1, while the structs beside it start at 0, which
    // can be a real location.
    GLint m_shadowViewProjection = -1;
    ColoredUniforms m_colored{};
    ParticleUniforms m_particle{};

    GLuint m_instanceBuffer = 0;
    GLuint m_streamArray = 0; // coloured vertices: ribbons and lines
    GLuint m_streamBuffer = 0;
    GLuint m_particleArray = 0;
    GLuint m_cornerBuffer = 0;
    GLuint m_particleBuffer = 0;
    GlShadowMap m_shadowMap;
};

} // namespace Engine
