/*
 * Makes and refreshes the GL copies of meshes and textures. Prepare looks on the asset for a
 * resource of the right type that belongs to the calling renderer, makes one if there is none and
 * hands it to the asset, then calls Upload if the versions differ. The pointer it returns is
 * borrowed from the asset, not owned by the caller. The context must be current, and Prepare may
 * change the array buffer, vertex array or texture binding, so callers bind what they need
 * afterwards.
 */
#include "platform/render/gl/GlResources.h"

#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace Engine
{

using namespace Gl;

namespace
{
// Takes 16 bytes: 12 for the position and 4 for the colour, where a colour of four floats would
// make it 28.
struct PackedVertex
{
    float position[3];
    uint8_t color[4];
};

uint8_t ToByte(float channel)
{
    // Adding 0.5 rounds to the nearest step, as the cast cuts off the fraction: 0.5 becomes 127.5
    // + 0.5 = 128, and 1 becomes 255.5, cut to 255. The clamp keeps the value within a byte.
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <class Resource, class Asset>
Resource* FindOwn(const Asset& asset, const std::shared_ptr<GlContextToken>& context)
{
    // The cast gives null both for an asset without a resource and for a resource of another type.
    // A resource of another renderer is refused too, because its GL names mean nothing in this
    // context.
    auto* resource = dynamic_cast<Resource*>(asset.GetGpuResource());
    return resource && resource->OwnerId() == context->id ? resource : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Meshes

GlMeshResource::GlMeshResource(const std::shared_ptr<GlContextToken>& context)
    : m_context(context), m_owner(context->id)
{
    // The vertex layout is recorded once here. Upload later gives the same buffers new storage,
    // and the attributes still hold since they refer to the buffer's name.
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glEnableVertexAttribArray(ATTRIBUTE_POSITION);
    glVertexAttribPointer(ATTRIBUTE_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(ATTRIBUTE_COLOR);
    // GL_TRUE maps the bytes back to the range 0 to 1, so the shader reads 255 as 1.
    glVertexAttribPointer(ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    // A matrix attribute takes four locations, one per column, and the divisor makes it advance
    // per instance instead of per vertex. The pointers are left to BindInstances, because the
    // instance buffer belongs to the caller.
    for (GLuint column = 0; column < 4; ++column)
    {
        glEnableVertexAttribArray(ATTRIBUTE_INSTANCE_MATRIX + column);
        glVertexAttribDivisor(ATTRIBUTE_INSTANCE_MATRIX + column, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer); // recorded in the vertex array
    glBindVertexArray(0);
}

GlMeshResource::~GlMeshResource()
{
    if (m_context.expired())
        return; // the context and everything in it are gone
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
}

GlMeshResource* GlMeshResource::Prepare(const Mesh& mesh, const std::shared_ptr<GlContextToken>& context)
{
    if (mesh.VertexCount() == 0)
        return nullptr;
    GlMeshResource* resource = FindOwn<GlMeshResource>(mesh, context);
    if (!resource)
    {
        resource = new GlMeshResource(context);
        // The mesh takes ownership; the raw pointer stays usable while the mesh keeps this
        // resource.
        mesh.SetGpuResource(std::unique_ptr<GpuResource>(resource));
    }
    // A new resource holds version 0, so a mesh at another version is uploaded at once.
    if (resource->m_version != mesh.Version())
        resource->Upload(mesh);
    return resource;
}

void GlMeshResource::Upload(const Mesh& mesh)
{
    const std::vector<Vector3>& positions = mesh.Vertices();
    const std::vector<Color>& colors = mesh.Colors();
    std::vector<PackedVertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
    {
        // Relies on Vector3 starting with x, y and z as three floats in a row.
        std::memcpy(vertices[i].position, &positions[i], sizeof(float) * 3);
        // A mesh has either no colours, and is then white, or at least one for each position.
        const Color c = colors.empty() ? Color::WHITE : colors[i];
        vertices[i].color[0] = ToByte(c.r);
        vertices[i].color[1] = ToByte(c.g);
        vertices[i].color[2] = ToByte(c.b);
        vertices[i].color[3] = ToByte(c.a);
    }
    std::vector<uint32_t> indices;
    indices.reserve(mesh.TriangleCount() * 3);
    m_ranges.assign(static_cast<size_t>(mesh.SubMeshCount()), SubMeshRange{});
    for (int32_t k = 0; k < mesh.SubMeshCount(); ++k)
    {
        const std::vector<uint32_t>& part = mesh.Triangles(k);
        // The submeshes share one index buffer, one after another: parts of 6 and 9 indices get
        // the ranges {0, 6} and {6, 9}. An empty part keeps a count of 0.
        m_ranges[static_cast<size_t>(k)] =
            SubMeshRange{static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(part.size())};
        indices.insert(indices.end(), part.begin(), part.end());
    }
    // Must come before the index upload: the element buffer binding is part of the vertex array,
    // so this is what makes m_indexBuffer the target.
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    m_version = mesh.Version();
}

GlMeshResource::SubMeshRange GlMeshResource::Range(int32_t subMesh) const
{
    // An index out of range gives a count of 0, which the scene pass treats as nothing to draw.
    if (subMesh < 0 || subMesh >= static_cast<int32_t>(m_ranges.size()))
        return SubMeshRange{};
    return m_ranges[static_cast<size_t>(subMesh)];
}

// Needs this mesh's vertex array and the instance buffer bound, since glVertexAttribPointer
// records the current array buffer. A matrix is 64 bytes and a column 16, so with an offset of
// 128, column 2 starts at byte 160.
void GlMeshResource::BindInstances(size_t offset) const
{
    constexpr GLsizei STRIDE = sizeof(float) * 16;
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(ATTRIBUTE_INSTANCE_MATRIX + column, 4, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<void*>(offset + column * sizeof(float) * 4));
}

// ---------------------------------------------------------------------------------------------
// Textures

GlTextureResource::GlTextureResource(const std::shared_ptr<GlContextToken>& context)
    : m_context(context), m_owner(context->id)
{
    glGenTextures(1, &m_texture);
}

GlTextureResource::~GlTextureResource()
{
    if (!m_context.expired())
        glDeleteTextures(1, &m_texture);
}

GlTextureResource* GlTextureResource::Prepare(const Texture2D& texture,
                                              const std::shared_ptr<GlContextToken>& context)
{
    GlTextureResource* resource = FindOwn<GlTextureResource>(texture, context);
    if (!resource)
    {
        resource = new GlTextureResource(context);
        texture.SetGpuResource(std::unique_ptr<GpuResource>(resource));
    }
    if (resource->m_version != texture.Version())
        resource->Upload(texture);
    return resource;
}

void GlTextureResource::Upload(const Texture2D& texture)
{
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Rows of one-byte pixels can have any length. With the default alignment of 4, a row 5 pixels
    // wide would be read as 8 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.Format() == TextureFormat::ALPHA8)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture.Pixels().data());
        // Drawn as white with the stored alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.Pixels().data());
    const bool linear = texture.Filter() == FilterMode::BILINEAR;
    GLint minify = linear ? GL_LINEAR : GL_NEAREST;
    if (texture.UseMipmaps())
    {
        // Builds the smaller levels from level 0, so it has to follow the upload above.
        glGenerateMipmap(GL_TEXTURE_2D);
        // A mipmap filter is chosen only when the levels exist; without them the texture would be
        // incomplete.
        minify = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    // Magnification has no mipmap modes, so it gets the plain filter in both cases.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    // Keeps bilinear filtering at an edge from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_version = texture.Version();
}

} // namespace Engine
