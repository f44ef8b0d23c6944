#pragma once
// What the GL backend keeps on the GPU for meshes and textures. A resource belongs to one GL
// renderer (its context token); it frees its GL names when the asset goes, unless the context
// has gone first (then there is nothing left to free). Prepare uploads on first use and again
// whenever the asset's version changes.

#include "platform/render/GpuResource.h"
#include "platform/render/gl/GlFunctions.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class Mesh;
class Texture2D;

// Held by a GL renderer while its context lives; resources keep a weak reference.
struct GlContextToken
{
    uint64_t id = 0;
};

class GlMeshResource final : public GpuResource
{
public:
    static constexpr GLuint ATTRIBUTE_POSITION = 0;
    static constexpr GLuint ATTRIBUTE_COLOR = 1;
    static constexpr GLuint ATTRIBUTE_INSTANCE_MATRIX = 4; // four columns: 4..7

    struct SubMeshRange
    {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // The mesh's upload for this context, made or refreshed as needed; null for a mesh with no
    // vertices.
    static GlMeshResource* Prepare(const Mesh& mesh, const std::shared_ptr<GlContextToken>& context);
    ~GlMeshResource() override;

    uint64_t OwnerId() const override { return m_owner; }
    GLuint VertexArray() const { return m_vertexArray; }
    SubMeshRange Range(int32_t subMesh) const;
    // Points the instance matrix attributes at `offset` bytes into the bound instance buffer.
    void BindInstances(size_t offset) const;

private:
    GlMeshResource(const std::shared_ptr<GlContextToken>& context);
    void Upload(const Mesh& mesh);

    std::weak_ptr<GlContextToken> m_context;
    uint64_t m_owner = 0;
    uint32_t m_version = 0;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    std::vector<SubMeshRange> m_ranges;
};

class GlTextureResource final : public GpuResource
{
public:
    static GlTextureResource* Prepare(const Texture2D& texture,
                                      const std::shared_ptr<GlContextToken>& context);
    ~GlTextureResource() override;

    uint64_t OwnerId() const override { return m_owner; }
    GLuint Name() const { return m_texture; }

private:
    GlTextureResource(const std::shared_ptr<GlContextToken>& context);
    void Upload(const Texture2D& texture);

    std::weak_ptr<GlContextToken> m_context;
    uint64_t m_owner = 0;
    uint32_t m_version = 0;
    GLuint m_texture = 0;
};

} // namespace Engine
