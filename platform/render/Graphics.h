#pragma once
// Immediate mesh drawing: Graphics::DrawMesh queues one mesh (a sub-mesh of it) with a world
// matrix, a material, a layer, optionally one camera (none: every camera) and optionally
// per-draw properties, for the frame's render only. Debug drawing calls it from Update or the
// physics step; the queue is drawn at the render step with the frame's other meshes (culled by
// each camera's layers and view) and then emptied.
//
// The material's properties are copied when the call is made, with the block's values over
// them, so that a later change of a shared material (the next collider's colour) does not
// recolour draws already queued. Those copies come from a pool reused every frame.
//
// LastFrameDraws() keeps the queue of the last rendered frame for checks, whether or not a
// renderer was attached; with the null renderer the draws also appear in its camera record.

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine
{

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;

class Graphics
{
public:
    // A frame queues at most this many draws; more are dropped with one warning per frame.
    static constexpr size_t MAX_DRAWS_PER_FRAME = 65536;

    struct ImmediateDraw
    {
        Ref<Mesh> mesh;
        Matrix4x4 matrix{1.0f};
        const Material* drawn = nullptr; // the copy made at the call, properties applied
        Color color;                     // its main colour, for checks
        int32_t layer = 0;
        int32_t subMesh = 0;
        bool anyCamera = true;
        Ref<Camera> camera;
    };

    // Refused without a mesh or a material, with a sub-mesh index outside the mesh, or with a
    // matrix that is not finite; nothing is logged (debug drawing calls this every frame).
    static bool DrawMesh(const Mesh* mesh, const Matrix4x4& matrix, const Material* material, int32_t layer,
                         const Camera* camera = nullptr, int32_t subMeshIndex = 0,
                         const MaterialPropertyBlock* properties = nullptr);

    // The draws queued for this frame so far.
    static std::span<const ImmediateDraw> PendingDraws();
    // The draws of the last frame rendered (the queue as it was at that render step).
    static std::span<const ImmediateDraw> LastFrameDraws();

    // The render step's two halves (the render hooks call them): before the render system draws,
    // and after it has.
    static void BeginRender();
    static void EndRender();

private:
    static void EnsureHooked();
    static void ResetState();
};

} // namespace Engine
