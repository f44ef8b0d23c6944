/*
 * Draws a camera's view in a set order: the shadow map, opaque meshes, then ribbons, transparent
 * meshes, particles and lines blended over them. Draw first uploads the list's matrices to one
 * instance buffer, and both the shadow and the mesh batches find theirs in it by firstMatrix.
 * Ribbons and lines take turns with one stream buffer, while particles have their own. The depth,
 * culling and blending state is set in Draw, so the steps it calls rely on their place in that
 * order. Initialise must have succeeded before the first Draw.
 */
#include "platform/render/gl/GlScenePass.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/GlFrameTarget.h"
#include "platform/render/gl/GlShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

namespace Engine
{

using namespace Gl;

namespace
{
// Attribute locations of the per-particle data, which the particle shader must use too. They
// overlap the mesh matrix locations 4 to 7 without harm, as particles have their own vertex array.
constexpr GLuint PARTICLE_POSITION_SIZE = 4;
constexpr GLuint PARTICLE_COLOR = 5;
// Slope-scaled and constant depth offsets for the shadow casters, against shadow acne.
constexpr float SHADOW_OFFSET_FACTOR = 1.5f;
constexpr float SHADOW_OFFSET_UNITS = 3.0f;

// Gives the number sent as u_mode: 0 for lit, 1 for paint and 2 for the remaining kinds. The mesh
// shader has to agree with these values. With no default label, a compiler can warn when a new
// ShaderKind is not handled.
int32_t ModeOf(ShaderKind kind)
{
    switch (kind)
    {
    case ShaderKind::LIT:
        return 0;
    case ShaderKind::PAINT:
        return 1;
    case ShaderKind::UNLIT:
    case ShaderKind::UNLIT_TRANSPARENT:
    case ShaderKind::PARTICLE:
        break;
    }
    return 2;
}

void SetColor(GLint location, const Color& c)
{
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void SetVector(GLint location, const Vector3& v)
{
    glUniform3f(location, v.x, v.y, v.z);
}

void SetMatrix(GLint location, const Matrix4x4& m)
{
    // GL_FALSE means no transposing: glm stores matrices column by column, as GL expects them.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

void UseBlending(bool blend)
{
    if (blend)
    {
        glEnable(GL_BLEND);
        // Colour is mixed by the source alpha, but alpha adds up separately so that an opaque
        // target stays opaque: 0.25 over 1 gives 0.25 + 0.75 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    else
        glDisable(GL_BLEND);
}

// Streams data into a buffer, letting the driver keep the previous contents for draws in flight.
void Stream(GLuint buffer, const void* data, size_t bytes)
{
    // The buffer stays bound to GL_ARRAY_BUFFER on return, and DrawParticles depends on that when
    // it sets its attribute pointers.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}
} // namespace

GlScenePass::~GlScenePass()
{
    // A name is still 0 if Initialise stopped before making it.
    for (GLuint* buffer : {&m_instanceBuffer, &m_streamBuffer, &m_cornerBuffer, &m_particleBuffer})
        if (*buffer)
            glDeleteBuffers(1, buffer);
    for (GLuint* array : {&m_streamArray, &m_particleArray})
        if (*array)
            glDeleteVertexArrays(1, array);
}

bool GlScenePass::Initialise(std::string& error)
{
    // Stops at the first program that fails, so error describes that one. No buffers or vertex
    // arrays exist yet at this point.
    if (!m_meshProgram.Build("mesh", GlShaderSources::MESH_VERTEX, GlShaderSources::MESH_FRAGMENT, error) ||
        !m_shadowProgram.Build("shadow", GlShaderSources::SHADOW_VERTEX, GlShaderSources::SHADOW_FRAGMENT,
                               error) ||
        !m_coloredProgram.Build("colored", GlShaderSources::COLORED_VERTEX, GlShaderSources::COLORED_FRAGMENT,
                                error) ||
        !m_particleProgram.Build("particle", GlShaderSources::PARTICLE_VERTEX,
                                 GlShaderSources::PARTICLE_FRAGMENT, error))
        return false;
    const GlProgram& p = m_meshProgram;
    // The values fill the struct by position, so their order must follow its fields. They are all
    // plain locations, so two swapped entries would compile and send values to the wrong uniform.
    m_mesh = MeshUniforms{p.Location("u_viewProjection"), p.Location("u_shadowViewProjection"),
                          p.Location("u_color"),          p.Location("u_mode"),
                          p.Location("u_sunDirection"),   p.Location("u_sunColor"),
                          p.Location("u_ambient"),        p.Location("u_cameraPosition"),
                          p.Location("u_cameraForward"),  p.Location("u_orthographic"),
                          p.Location("u_shadowMap"),      p.Location("u_shadowTaps"),
                          p.Location("u_shadowStrength"), p.Location("u_shadowTexel"),
                          p.Location("u_fillAmount"),     p.Location("u_fillColor"),
                          p.Location("u_fillRange"),      p.Location("u_fogMode"),
                          p.Location("u_fogColor"),       p.Location("u_fogParams")};
    m_shadowViewProjection = m_shadowProgram.Location("u_viewProjection");
    const GlProgram& c = m_coloredProgram;
    m_colored = ColoredUniforms{c.Location("u_viewProjection"), c.Location("u_tint"),
                                c.Location("u_cameraPosition"), c.Location("u_fogMode"),
                                c.Location("u_fogColor"),       c.Location("u_fogParams")};
    const GlProgram& q = m_particleProgram;
    m_particle = ParticleUniforms{q.Location("u_viewProjection"), q.Location("u_cameraRight"),
                                  q.Location("u_cameraUp"), q.Location("u_tint")};

    // Only the name is made here. The buffer is tied to a mesh's vertex array at draw time,
    // through BindInstances.
    glGenBuffers(1, &m_instanceBuffer);

    // Ribbons and lines both consist of ColoredVertex, so one vertex array and one buffer serve
    // the two.
    glGenVertexArrays(1, &m_streamArray);
    glGenBuffers(1, &m_streamBuffer);
    glBindVertexArray(m_streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_streamBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex),
                          reinterpret_cast<void*>(offsetof(ColoredVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex),
                          reinterpret_cast<void*>(offsetof(ColoredVertex, color)));

    glGenVertexArrays(1, &m_particleArray);
    glGenBuffers(1, &m_cornerBuffer);
    glGenBuffers(1, &m_particleBuffer);
    glBindVertexArray(m_particleArray);
    // The corners are in strip order: bottom left, bottom right, top left, top right. Corners 0,
    // 1, 2 and 1, 2, 3 form the two triangles of a square from -1 to 1.
    const float corners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindBuffer(GL_ARRAY_BUFFER, m_cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // A stride of 0 means tightly packed, here 8 bytes per corner. This attribute has no divisor,
    // so the four corners repeat for each particle.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(PARTICLE_POSITION_SIZE);
    // Advances once per particle. The pointers for both particle attributes are set per batch in
    // DrawParticles, since their offset depends on the batch.
    glVertexAttribDivisor(PARTICLE_POSITION_SIZE, 1);
    glEnableVertexAttribArray(PARTICLE_COLOR);
    glVertexAttribDivisor(PARTICLE_COLOR, 1);
    glBindVertexArray(0);
    return true;
}

void GlScenePass::Clear(const CameraView& camera) const
{
    glViewport(camera.viewport.x, camera.viewport.y, camera.viewport.width, camera.viewport.height);
    // glClear ignores the viewport but obeys the scissor. Without this, a camera covering part of
    // the target would wipe what other cameras drew beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(camera.viewport.x, camera.viewport.y, camera.viewport.width, camera.viewport.height);
    GLbitfield mask = 0;
    // A skybox camera is cleared to its background colour just like a solid one. The alpha is set
    // to 1 whatever the colour says, which keeps the target opaque.
    if (camera.clearFlags == CameraClearFlags::SOLID_COLOR || camera.clearFlags == CameraClearFlags::SKYBOX)
    {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // With flags other than these and NOTHING, only depth is cleared: the earlier picture stays
    // and the new view is drawn over it.
    if (camera.clearFlags != CameraClearFlags::NOTHING)
        mask |= GL_DEPTH_BUFFER_BIT;
    // A depth clear has no effect while depth writes are off.
    glDepthMask(GL_TRUE);
    if (mask)
        glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void GlScenePass::UploadInstances(const SceneDrawList& list)
{
    // One upload serves both the shadow and the camera draws, so it must come before either.
    Stream(m_instanceBuffer, list.matrices.data(), list.matrices.size() * sizeof(Matrix4x4));
}

void GlScenePass::Draw(const CameraView& camera, const SceneLighting& lighting, const SceneDrawList& list,
                       const GlFrameTarget& target, const std::shared_ptr<GlContextToken>& context,
                       RenderStats& stats)
{
    stats.cameras += 1;
    UploadInstances(list);
    // The shadow map is drawn only when shadows are on and something casts them. If this ends up
    // false, the mesh batches are drawn with zero shadow taps.
    const bool shadowsReady =
        lighting.shadows && !list.shadowCasters.empty() && DrawShadowMap(lighting, list, context, stats);
    // Drawing the shadow map binds another framebuffer and changes the viewport. This brings the
    // target back, and Clear then sets the camera's viewport.
    target.BindForDrawing();
    Clear(camera);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // front faces are wound clockwise
    UseBlending(false);
    // Opaque meshes write depth, so the blended steps below can be hidden behind them.
    glDepthMask(GL_TRUE);
    DrawMeshBatches(list.opaque, camera, lighting, shadowsReady, context, stats);

    // Ribbons are drawn with culling off, so they show from both sides.
    glDisable(GL_CULL_FACE);
    UseBlending(true);
    // Blended surfaces are tested against depth but do not write it; otherwise a see-through
    // surface would hide things drawn later behind it.
    glDepthMask(GL_FALSE);
    // Lets a blended surface at exactly the depth of an opaque one pass, which GL_LESS would
    // reject.
    glDepthFunc(GL_LEQUAL);
    DrawRibbons(camera, lighting, list, stats);
    // Transparent meshes are closed to their back faces again, like the opaque ones.
    glEnable(GL_CULL_FACE);
    DrawMeshBatches(list.transparent, camera, lighting, shadowsReady, context, stats);
    glDisable(GL_CULL_FACE);
    DrawParticles(camera, list, stats);
    DrawLines(camera, list, stats);

    // Leaves depth writes on, with depth testing and blending off, for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    UseBlending(false);
    glBindVertexArray(0);
}

bool GlScenePass::DrawShadowMap(const SceneLighting& lighting, const SceneDrawList& list,
                                const std::shared_ptr<GlContextToken>& context, RenderStats& stats)
{
    std::string error;
    if (!m_shadowMap.Prepare(lighting.shadowMapSize, error))
    {
        // The flag is static, so the message is logged once for the whole process and not once per
        // frame. The caller still draws the scene, only without shadows.
        static bool s_reported = false;
        if (!s_reported)
            Log::Error("GL renderer: no shadows: " + error);
        s_reported = true;
        return false;
    }
    m_shadowMap.BindForWriting();
    // The viewport must cover the map, since the target's own size has nothing to do with it.
    glViewport(0, 0, m_shadowMap.Size(), m_shadowMap.Size());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE); // single-sided planes cast shadows too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset is 1.5 times the polygon's depth slope plus 3 of the smallest depth steps. For a
    // slope of 2 that is 3 plus 3 steps, so surfaces steep to the light are pushed back further.
    glPolygonOffset(SHADOW_OFFSET_FACTOR, SHADOW_OFFSET_UNITS);
    m_shadowProgram.Use();
    SetMatrix(m_shadowViewProjection, lighting.shadowViewProjection);
    for (const MeshBatch& batch : list.shadowCasters)
    {
        const GlMeshResource* mesh = GlMeshResource::Prepare(*batch.mesh, context);
        const GlMeshResource::SubMeshRange range =
            mesh ? mesh->Range(batch.subMesh) : GlMeshResource::SubMeshRange{};
        // Catches a mesh without vertices, a submesh index out of range and an empty submesh
        // alike. It also guarantees that mesh is not null below.
        if (range.indexCount == 0)
            continue;
        glBindVertexArray(mesh->VertexArray());
        // The array buffer binding is not part of a vertex array, and Prepare may have just
        // changed it by uploading. It has to be set again before the instance pointers are.
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // OpenGL 3.3 draws cannot start at a later instance, so the pointers are moved instead. A
        // firstMatrix of 3 gives an offset of 192 bytes.
        mesh->BindInstances(batch.firstMatrix * sizeof(Matrix4x4));
        // The index position is given in bytes: a firstIndex of 6 is byte 24.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(range.firstIndex * sizeof(uint32_t)),
                                static_cast<GLsizei>(batch.count));
        stats.drawCalls += 1;
        stats.shadowDrawCalls += 1;
    }
    // The offset is global GL state and would otherwise shift the camera's own meshes.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

void GlScenePass::SetFog(GLint mode, GLint color, GLint params, const SceneLighting& lighting) const
{
    const RenderSettingsRecord& fog = lighting.fog;
    // Mode 0 stands for no fog. The colour and the distances are sent regardless, so they hold no
    // stale values when fog comes on.
    glUniform1i(mode, fog.fog ? static_cast<int32_t>(fog.fogMode) : 0);
    glUniform3f(color, fog.fogColor.r, fog.fogColor.g, fog.fogColor.b);
    glUniform3f(params, fog.fogStartDistance, fog.fogEndDistance, fog.fogDensity);
}

void GlScenePass::DrawMeshBatches(const std::vector<MeshBatch>& batches, const CameraView& camera,
                                  const SceneLighting& lighting, bool shadowsReady,
                                  const std::shared_ptr<GlContextToken>& context, RenderStats& stats)
{
    if (batches.empty())
        return;
    // The property ids are looked up once, at the first call that has batches, and then reused.
    static const int32_t FILL_AMOUNT = Shader::PropertyToID(ShaderProperties::FILL_AMOUNT);
    static const int32_t FILL_COLOR = Shader::PropertyToID(ShaderProperties::FILL_COLOR);
    static const int32_t Z_BIAS = Shader::PropertyToID(ShaderProperties::Z_BIAS);

    m_meshProgram.Use();
    SetMatrix(m_mesh.viewProjection, camera.viewProjection);
    SetMatrix(m_mesh.shadowViewProjection, lighting.shadowViewProjection);
    // Without a sun the direction is straight down and the colour black, so the shader gets a
    // direction of length 1 but no light from it.
    const Vector3 sunDirection = lighting.hasSun ? lighting.sunDirection : Vector3(0.0f, -1.0f, 0.0f);
    SetVector(m_mesh.sunDirection, sunDirection);
    const Color sun = lighting.hasSun ? lighting.sunColor : Color::BLACK;
    glUniform3f(m_mesh.sunColor, sun.r, sun.g, sun.b);
    glUniform3f(m_mesh.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    SetVector(m_mesh.cameraPosition, camera.position);
    SetVector(m_mesh.cameraForward, camera.forward);
    glUniform1i(m_mesh.orthographic, camera.orthographic ? 1 : 0);
    SetFog(m_mesh.fogMode, m_mesh.fogColor, m_mesh.fogParams, lighting);
    glActiveTexture(GL_TEXTURE0);
    // Preparing meshes in the loop below binds no textures, so the shadow map can stay on unit 0
    // for the whole list.
    glBindTexture(GL_TEXTURE_2D, m_shadowMap.Texture());
    glUniform1i(m_mesh.shadowMap, 0);
    glUniform1f(m_mesh.shadowStrength, lighting.shadowStrength);
    // The width of one shadow map texel in texture coordinates, 1/2048 for a size of 2048. A size
    // of 0 counts as 1 to avoid dividing by zero.
    glUniform1f(m_mesh.shadowTexel,
                1.0f / static_cast<float>(lighting.shadowMapSize > 0 ? lighting.shadowMapSize : 1));
    const int32_t taps = lighting.softShadows ? 3 : 1;

    for (const MeshBatch& batch : batches)
    {
        const GlMeshResource* mesh = GlMeshResource::Prepare(*batch.mesh, context);
        const GlMeshResource::SubMeshRange range =
            mesh ? mesh->Range(batch.subMesh) : GlMeshResource::SubMeshRange{};
        if (range.indexCount == 0)
            continue;
        const Material& material = *batch.material;
        SetColor(m_mesh.color, material.GetColor());
        glUniform1i(m_mesh.mode, ModeOf(material.Kind()));
        // Sends 0 taps if the shadow map was not drawn for this view or the batch does not receive
        // shadows; otherwise 3 for soft shadows and 1 for hard ones.
        glUniform1i(m_mesh.shadowTaps, shadowsReady && batch.receiveShadows ? taps : 0);
        // Uniforms keep their values between draws, so other kinds run with whatever fill was set
        // last. The range is the lowest and highest y of the mesh's bounds, shared by the
        // instances of the batch.
        if (material.Kind() == ShaderKind::PAINT)
        {
            const Bounds& bounds = batch.mesh->GetBounds();
            glUniform1f(m_mesh.fillAmount, material.GetFloat(FILL_AMOUNT));
            SetColor(m_mesh.fillColor, material.GetColor(FILL_COLOR));
            glUniform2f(m_mesh.fillRange, bounds.Min().y, bounds.Max().y);
        }
        // Only UNLIT_TRANSPARENT materials read the bias. A negative value pulls the surface
        // towards the viewer and a positive one pushes it away.
        const float zBias =
            material.Kind() == ShaderKind::UNLIT_TRANSPARENT ? material.GetFloat(Z_BIAS) : 0.0f;
        if (zBias != 0.0f)
        {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(zBias, zBias);
        }
        glBindVertexArray(mesh->VertexArray());
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        mesh->BindInstances(batch.firstMatrix * sizeof(Matrix4x4));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(range.firstIndex * sizeof(uint32_t)),
                                static_cast<GLsizei>(batch.count));
        // Keeps the bias from carrying over to the next batch.
        if (zBias != 0.0f)
            glDisable(GL_POLYGON_OFFSET_FILL);
        stats.drawCalls += 1;
        stats.meshInstances += static_cast<int32_t>(batch.count);
        // Widened before multiplying, because instancing can pass 32 bits: 100,000 triangles in
        // 50,000 instances make 5,000,000,000. An ordinary batch of 36 indices and 100 instances
        // adds 1200.
        stats.triangles += static_cast<int64_t>(range.indexCount / 3) * batch.count;
    }
}

void GlScenePass::DrawRibbons(const CameraView& camera, const SceneLighting& lighting,
                              const SceneDrawList& list, RenderStats& stats)
{
    if (list.triangleBatches.empty())
        return;
    m_coloredProgram.Use();
    SetMatrix(m_colored.viewProjection, camera.viewProjection);
    SetVector(m_colored.cameraPosition, camera.position);
    SetFog(m_colored.fogMode, m_colored.fogColor, m_colored.fogParams, lighting);
    glBindVertexArray(m_streamArray);
    // The vertices of the whole list go up in one piece, and a batch then picks its part by
    // firstVertex.
    Stream(m_streamBuffer, list.triangleVertices.data(),
           list.triangleVertices.size() * sizeof(ColoredVertex));
    for (const TriangleBatch& batch : list.triangleBatches)
    {
        // A batch without a material gets a white tint.
        SetColor(m_colored.tint, batch.material ? batch.material->GetColor() : Color::WHITE);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                     static_cast<GLsizei>(batch.vertexCount));
        stats.drawCalls += 1;
        stats.triangles += batch.vertexCount / 3;
    }
}

void GlScenePass::DrawParticles(const CameraView& camera, const SceneDrawList& list, RenderStats& stats)
{
    if (list.particleBatches.empty())
        return;
    m_particleProgram.Use();
    SetMatrix(m_particle.viewProjection, camera.viewProjection);
    // The camera's right and up vectors let the shader spread the square corners so that a
    // particle faces the viewer.
    SetVector(m_particle.cameraRight, camera.right);
    SetVector(m_particle.cameraUp, camera.up);
    glBindVertexArray(m_particleArray);
    // Leaves m_particleBuffer bound, and the pointers set in the loop are recorded against it.
    Stream(m_particleBuffer, list.particles.data(), list.particles.size() * sizeof(ParticleInstance));
    for (const ParticleBatch& batch : list.particleBatches)
    {
        // As with mesh instances, the start of a batch is reached by moving the pointers: its
        // first particle sits at this many bytes.
        const size_t offset = batch.first * sizeof(ParticleInstance);
        glVertexAttribPointer(PARTICLE_POSITION_SIZE, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(offset + offsetof(ParticleInstance, position)));
        glVertexAttribPointer(PARTICLE_COLOR, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>(offset + offsetof(ParticleInstance, color)));
        SetColor(m_particle.tint, batch.material ? batch.material->GetColor() : Color::WHITE);
        // Draws the four corners as a strip, once for each particle in the batch.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
        stats.drawCalls += 1;
        stats.particles += static_cast<int32_t>(batch.count);
    }
}

void GlScenePass::DrawLines(const CameraView& camera, const SceneDrawList& list, RenderStats& stats)
{
    if (list.lineVertices.empty())
        return;
    m_coloredProgram.Use();
    SetMatrix(m_colored.viewProjection, camera.viewProjection);
    SetVector(m_colored.cameraPosition, camera.position);
    // Ribbons use the same program, so without this the lines would take the tint of the last
    // ribbon.
    SetColor(m_colored.tint, Color::WHITE);
    glUniform1i(m_colored.fogMode, 0); // debug lines stay readable far away
    glBindVertexArray(m_streamArray);
    // Replaces the ribbon vertices in the shared buffer. Ribbon draws already issued keep the old
    // contents, because Stream asks for new storage first.
    Stream(m_streamBuffer, list.lineVertices.data(), list.lineVertices.size() * sizeof(ColoredVertex));
    // The lines need no batches: two vertices make a line, so 10 vertices give 5 lines in a single
    // call. They count as a draw call but add no triangles.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(list.lineVertices.size()));
    stats.drawCalls += 1;
}

} // namespace Engine
