#pragma once
// The records that pass between the render system and a renderer backend: what a camera sees,
// how the scene is lit, batches of instanced meshes, coloured vertices for lines and ribbons,
// particles, screen-space vertices, and the counts a backend reports for a frame.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <iterator>

namespace Engine
{

class Material;
class Mesh;

enum class CameraClearFlags : int32_t
{
    SKYBOX = 1, // drawn as the background colour: there is no sky
    SOLID_COLOR = 2,
    DEPTH = 3,
    NOTHING = 4,
};

template <> struct EnumNames<CameraClearFlags>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {
            {"SKYBOX", 1}, {"SOLID_COLOR", 2}, {"DEPTH", 3}, {"NOTHING", 4}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

// A camera as the backend needs it. Camera space is left-handed with +Z forward; the
// projection maps it to clip space with depth -1 (near) to 1 (far).
struct CameraView
{
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Matrix4x4 viewProjection{1.0f};
    Vector3 position{};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 right{1.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    PixelRect viewport;
    CameraClearFlags clearFlags = CameraClearFlags::SOLID_COLOR;
    Color backgroundColor;
    bool orthographic = false;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

struct SceneLighting
{
    bool hasSun = false;
    Vector3 sunDirection{0.0f, -1.0f, 0.0f}; // the way the light travels (unit)
    Color sunColor = Color::BLACK;           // colour times intensity
    Color ambient;
    RenderSettingsRecord fog; // only the fog fields are read
    bool shadows = false;
    float shadowStrength = 1.0f;
    bool softShadows = false;
    Matrix4x4 shadowViewProjection{1.0f}; // world to the shadow map's clip space
    int32_t shadowMapSize = 2048;         // pixels on a side
};

// Instances of one sub-mesh with one material; their world matrices are
// SceneDrawList::matrices[firstMatrix .. firstMatrix + count).
struct MeshBatch
{
    const Mesh* mesh = nullptr;
    int32_t subMesh = 0;
    const Material* material = nullptr;
    uint32_t firstMatrix = 0;
    uint32_t count = 0;
    bool receiveShadows = true;
};

struct ColoredVertex
{
    Vector3 position;
    Color color;
};

// World-space triangles (line renderer ribbons) drawn unlit with a material's colour as tint.
struct TriangleBatch
{
    const Material* material = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct ParticleInstance
{
    Vector3 position; // world space
    float size;       // diameter in world units
    Color color;
};

struct ParticleBatch
{
    const Material* material = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
};

// A screen-space vertex: pixels with the origin at the lower left, y up.
struct Vertex2D
{
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct RenderStats
{
    int32_t cameras = 0;
    int32_t drawCalls = 0;       // every draw the backend issued, shadow and overlay draws included
    int32_t shadowDrawCalls = 0; // of which drew the shadow map
    int32_t overlayDrawCalls = 0;
    int32_t meshInstances = 0; // mesh instances drawn in camera passes
    int64_t triangles = 0;     // in camera passes
    int32_t particles = 0;
    int32_t overlayTriangles = 0;
};

} // namespace Engine
