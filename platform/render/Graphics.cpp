/*
 * Queues mesh draws during the frame and slips them into the render step through two frame systems
 * placed around the render system. DrawMesh copies the material into a pooled one and appends to
 * `pending`. BeginRender then swaps in a wrapper renderer that reads that queue, and EndRender
 * puts the real renderer back and moves the queue to `last`. The wrapper holds only a span over
 * `pending`, so nothing may be queued between the two halves.
 */
#include "platform/render/Graphics.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ImmediateDrawRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/World.h"

#include <cmath>

namespace Engine
{
namespace
{
// Runs one half of the immediate draws' render step, just before or just after the render
// system's own.
class GraphicsRenderBracket final : public FrameSystem
{
public:
    explicit GraphicsRenderBracket(bool before) : m_before(before) {}
    void Render() override { m_before ? Graphics::BeginRender() : Graphics::EndRender(); }

private:
    bool m_before;
};

struct GraphicsQueueState
{
    std::vector<Graphics::ImmediateDraw> pending;
    std::vector<Graphics::ImmediateDraw> last;
    // Two pools of property copies, one per frame, so that the last frame's record keeps its own.
    std::vector<std::unique_ptr<Material>> pools[2];
    // Copies handed out from the current pool this frame. Materials past this count are kept for
    // reuse, so a pool grows to the size of its busiest frame.
    size_t poolUsed = 0;
    int poolIndex = 0;
    bool warned = false;
    bool hooked = false;
    // Stays true across resets, unlike `hooked`: the systems must be added again after a reset,
    // the reset hook must not.
    bool resetHookAdded = false;
    // The real renderer while the wrapper is in its place; null at other times.
    Renderer* swappedFrom = nullptr;
    ImmediateDrawRenderer wrapper;
    GraphicsRenderBracket before{true};
    GraphicsRenderBracket after{false};
};

GraphicsQueueState& GraphicsQueue()
{
    static GraphicsQueueState state;
    return state;
}

bool IsFiniteDrawMatrix(const Matrix4x4& m)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r]))
                return false;
    return true;
}
} // namespace

void Graphics::EnsureHooked()
{
    GraphicsQueueState& state = GraphicsQueue();
    if (!state.resetHookAdded)
    {
        state.resetHookAdded = true;
        World::Get().AddResetHook([] { ResetState(); });
    }
    if (state.hooked)
        return;
    state.hooked = true;
    World::Get().AddSystem(&state.before, RenderSystem::SYSTEM_PRIORITY - 1);
    World::Get().AddSystem(&state.after, RenderSystem::SYSTEM_PRIORITY + 1);
}

void Graphics::ResetState()
{
    GraphicsQueueState& state = GraphicsQueue();
    // The reset detaches the renderer itself; the stand-in is simply forgotten.
    state.swappedFrom = nullptr;
    // The wrapper's span points into `pending`, so it is dropped before the vector is cleared.
    state.wrapper.Wrap(nullptr, {});
    state.pending.clear();
    state.last.clear();
    state.poolUsed = 0;
    state.warned = false;
    state.hooked = false; // a reset forgets the world's systems
}

// True means the draw was queued, not that a camera will show it; culling happens at the render
// step.
bool Graphics::DrawMesh(const Mesh* mesh, const Matrix4x4& matrix, const Material* material, int32_t layer,
                        const Camera* camera, int32_t subMeshIndex, const MaterialPropertyBlock* properties)
{
    if (!mesh || !material || subMeshIndex < 0 || subMeshIndex >= mesh->SubMeshCount() ||
        !IsFiniteDrawMatrix(matrix))
        return false;
    GraphicsQueueState& state = GraphicsQueue();
    EnsureHooked();
    if (state.pending.size() >= MAX_DRAWS_PER_FRAME)
    {
        if (!state.warned)
            Log::Warning("Graphics.DrawMesh: more than " + std::to_string(MAX_DRAWS_PER_FRAME) +
                         " draws in a frame; the rest are dropped");
        state.warned = true;
        return false;
    }
    // The pool holds pointers to materials, so growing it moves no Material and the raw `drawn`
    // pointers of earlier draws stay valid.
    std::vector<std::unique_ptr<Material>>& pool = state.pools[state.poolIndex];
    if (state.poolUsed == pool.size())
        pool.push_back(std::make_unique<Material>());
    Material* drawn = pool[state.poolUsed++].get();
    drawn->CopyPropertiesFrom(*material);
    if (properties)
        properties->ApplyTo(*drawn);
    ImmediateDraw draw;
    draw.mesh = Ref<Mesh>(const_cast<Mesh*>(mesh));
    draw.matrix = matrix;
    draw.drawn = drawn;
    draw.color = drawn->GetColor();
    draw.layer = layer;
    draw.subMesh = subMeshIndex;
    // Kept apart from the Ref, so that a named camera whose Ref later reads null is not taken for
    // "every camera".
    draw.anyCamera = camera == nullptr;
    draw.camera = Ref<Camera>(const_cast<Camera*>(camera));
    state.pending.push_back(draw);
    return true;
}

std::span<const Graphics::ImmediateDraw> Graphics::PendingDraws()
{
    return GraphicsQueue().pending;
}

std::span<const Graphics::ImmediateDraw> Graphics::LastFrameDraws()
{
    return GraphicsQueue().last;
}

void Graphics::BeginRender()
{
    GraphicsQueueState& state = GraphicsQueue();
    Renderer* inner = RenderSystem::Get().GetRenderer();
    // The last test guards against a second call before EndRender: the attached renderer would
    // then be the wrapper itself, and wrapping it in itself would recurse without end.
    if (state.pending.empty() || !inner || state.swappedFrom)
        return;
    // Wrapping comes before attaching, because the wrapper forwards its calls to the inner
    // renderer without a null check.
    state.wrapper.Wrap(inner, state.pending);
    state.swappedFrom = inner;
    RenderSystem::Get().SetRenderer(&state.wrapper);
}

void Graphics::EndRender()
{
    GraphicsQueueState& state = GraphicsQueue();
    if (state.swappedFrom)
    {
        RenderSystem::Get().SetRenderer(state.swappedFrom);
        state.swappedFrom = nullptr;
        state.wrapper.Wrap(nullptr, {});
    }
    // Runs with or without a swap, so the record is kept even when no renderer is attached. The
    // swap also hands the old record's storage back to `pending` for reuse.
    state.last.swap(state.pending);
    state.pending.clear();
    // `last` still points into the pool just filled, so the next frame must write to the other.
    // Frame 1 fills pool 0 and frame 2 pool 1; when frame 2 ends, `last` moves on to pool 1 and
    // frame 3 may overwrite pool 0.
    state.poolIndex = 1 - state.poolIndex;
    state.poolUsed = 0;
    state.warned = false;
}

} // namespace Engine
