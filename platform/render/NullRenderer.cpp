/*
 * Copies each frame's input into plain records and counts statistics instead of drawing.
 * BeginFrame() rewinds the record, the scene, overlay and text calls add to it, and EndFrame()
 * closes the statistics while leaving the record readable. Cameras and texts live in vectors that
 * are not shrunk; separate counts say how many entries belong to the current frame.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

namespace Engine
{

NullRenderer::NullRenderer(int32_t width, int32_t height)
{
    SetSize(width, height);
}

void NullRenderer::SetSize(int32_t width, int32_t height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
}

void NullRenderer::BeginFrame()
{
    ++m_framesBegun;
    // Only the counts go back to zero; the old entries stay in the vectors so that their inner
    // buffers can be filled again. Readers must go through Cameras() and Texts(), which stop at
    // the counts.
    m_cameraCount = 0;
    m_textCount = 0;
    m_overlayTriangles = 0;
    m_overlayTextures.clear();
    m_scissors.clear();
}

void NullRenderer::Record(const std::vector<MeshBatch>& from, std::vector<RecordedBatch>& to)
{
    to.clear();
    // The mesh and material are kept as bare pointers: comparing them later is fine, but reading
    // through them needs the objects to be still alive.
    for (const MeshBatch& batch : from)
        to.push_back(RecordedBatch{batch.mesh, batch.subMesh, batch.material, batch.count});
}

void NullRenderer::RenderScene(const CameraView& camera, const SceneLighting& lighting,
                               const SceneDrawList& list)
{
    if (m_cameraCount == m_cameras.size())
        m_cameras.emplace_back();
    RecordedCamera& record = m_cameras[m_cameraCount++];
    record.view = camera;
    record.lighting = lighting;
    Record(list.opaque, record.opaque);
    Record(list.transparent, record.transparent);
    Record(list.shadowCasters, record.shadowCasters);
    record.lineVertices.assign(list.lineVertices.begin(), list.lineVertices.end());
    record.particles.assign(list.particles.begin(), list.particles.end());
    record.particleBatches = list.particleBatches.size();
    record.triangleVertices = list.triangleVertices.size();
    record.triangleBatches = list.triangleBatches.size();

    m_stats.cameras += 1;
    // One call per batch, plus one for all the debug lines together: 2 opaque batches, 1
    // transparent batch and some lines make 4. Shadow casters are recorded but not counted.
    m_stats.drawCalls +=
        static_cast<int32_t>(list.opaque.size() + list.transparent.size() + list.triangleBatches.size() +
                             list.particleBatches.size() + (list.lineVertices.empty() ? 0 : 1));
    for (const MeshBatch& batch : list.opaque)
        m_stats.meshInstances += static_cast<int32_t>(batch.count);
    for (const MeshBatch& batch : list.transparent)
        m_stats.meshInstances += static_cast<int32_t>(batch.count);
    m_stats.particles += static_cast<int32_t>(list.particles.size());
}

void NullRenderer::BeginOverlay()
{
    m_inOverlay = true;
}

void NullRenderer::DrawTriangles2D(std::span<const Vertex2D> vertices, const Texture2D* texture)
{
    // Whole triangles only: 7 vertices count as 2.
    m_overlayTriangles += vertices.size() / 3;
    m_overlayTextures.push_back(texture);
    m_stats.overlayDrawCalls += 1;
    m_stats.drawCalls += 1;
    m_stats.overlayTriangles += static_cast<int32_t>(vertices.size() / 3);
}

void NullRenderer::SetScissor(const PixelRect& rect)
{
    m_scissors.push_back(rect);
}

void NullRenderer::ClearScissor() {}

void NullRenderer::EndOverlay()
{
    m_inOverlay = false;
}

void NullRenderer::EndFrame()
{
    ++m_framesEnded;
    FinishFrameStats();
}

bool NullRenderer::ReadPixels(Image&)
{
    // There are no pixels to read, so the image is left untouched and the caller gets false.
    return false;
}

void NullRenderer::DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, const Color& color)
{
    if (m_textCount == m_texts.size())
        m_texts.emplace_back();
    RecordedText& record = m_texts[m_textCount++];
    record.text.assign(utf8);
    record.topLeft = topLeft;
    record.pixelSize = pixelSize;
    record.color = color;
}

uint32_t NullRenderer::InstancesOf(const Mesh* mesh, const Material* material) const
{
    uint32_t count = 0;
    for (const RecordedCamera& camera : Cameras())
        for (const auto* list : {&camera.opaque, &camera.transparent})
            for (const RecordedBatch& batch : *list)
                if (batch.mesh == mesh && batch.material == material)
                    count += batch.instances;
    return count;
}

} // namespace Engine
