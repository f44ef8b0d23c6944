// Rendering costs. An off-screen GL frame (Mesa here: llvmpipe, on the CPU) of a scene of 2,000
// mesh objects drawn from 4 meshes and 3 materials, lit by a sun with shadows, and 200 UI
// elements (150 quads, 50 texts), against an empty frame measured in the same run: the ratio
// and the draw calls (instancing keeps them near the 12 mesh-material pairs, twice with the
// shadow pass). The same scene with the null renderer gives the CPU side of the render step and
// its heap allocations per frame.

#include "platform/core/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/SdlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
using namespace Engine;

constexpr int OBJECTS = 2000;
constexpr int UI_QUADS = 150;
constexpr int UI_TEXTS = 50;
constexpr int REFERENCE_FRAMES = 30;

struct GlContext
{
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;
};

GlContext& SharedGl()
{
    static GlContext context = []
    {
        GlContext c;
        WindowOptions options;
        options.offscreen = true;
        c.window = SdlWindow::Create(options, c.error);
        if (c.window)
            c.renderer = GlRenderer::Create(*c.window, c.error);
        return c;
    }();
    return context;
}

struct Scene
{
    std::vector<std::unique_ptr<Material>> materials;
};

void AddCamera()
{
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(Camera::MAIN_CAMERA_TAG);
    object->AddComponent<Camera>();
    object->GetTransform()->SetPosition(Vector3(0.0f, 30.0f, -40.0f));
    object->GetTransform()->LookAt(Vector3(0.0f, 0.0f, 10.0f));
}

// 2,000 objects on a 50 x 40 grid, every mesh with every material, and the UI.
void BuildScene(Scene& scene)
{
    const PrimitiveType meshes[] = {PrimitiveType::CUBE, PrimitiveType::SPHERE, PrimitiveType::CAPSULE,
                                    PrimitiveType::CYLINDER};
    const Color colors[] = {Color(0.2f, 0.45f, 0.9f), Color(0.9f, 0.3f, 0.25f), Color(0.95f, 0.8f, 0.3f)};
    for (const Color& color : colors)
    {
        scene.materials.push_back(std::make_unique<Material>());
        scene.materials.back()->SetColor(color);
    }
    for (int i = 0; i < OBJECTS; ++i)
    {
        GameObject* object = GameObject::Create("Unit");
        object->AddComponent<MeshFilter>()->SetPrimitive(meshes[i % 4]);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(scene.materials[(i / 4) % 3].get());
        object->GetTransform()->SetPosition(
            Vector3(static_cast<float>(i % 50) - 25.0f, 0.5f, static_cast<float>(i / 50)));
        object->GetTransform()->SetLocalScale(Vector3(0.6f));
    }
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform()->SetRotation(Quat::Euler(50.0f, -30.0f, 0.0f));

    RenderSystem::Get().AddOverlayPass(
        [](Renderer& r)
        {
            for (int i = 0; i < UI_QUADS; ++i)
                r.DrawQuad(Rect(static_cast<float>(i % 15) * 36.0f, static_cast<float>(i / 15) * 30.0f, 32.0f,
                                26.0f),
                           Color(0.1f, 0.1f, 0.15f, 0.6f));
            for (int i = 0; i < UI_TEXTS; ++i)
                r.DrawText("Score 1234",
                           Vector2(static_cast<float>(i % 5) * 108.0f, 950.0f - (i / 5) * 24.0f), 18.0f,
                           Color::WHITE);
        });
}

double SecondsPerFrame(int frames, GlRenderer& renderer)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        World::Get().RunFrames(1, 1.0 / 60.0);
        renderer.Finish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// The reference: a frame with a camera and nothing to draw.
void BM_GlEmptyFrame(benchmark::State& state)
{
    GlContext& gl = SharedGl();
    if (!gl.renderer)
    {
        state.SkipWithError(("no off-screen GL: " + gl.error).c_str());
        return;
    }
    World::Get().Reset();
    RenderSystem::Get().SetRenderer(gl.renderer.get());
    AddCamera();
    World::Get().RunFrames(2, 1.0 / 60.0);
    for (auto _ : state)
    {
        World::Get().RunFrames(1, 1.0 / 60.0);
        gl.renderer->Finish();
    }
    state.counters["draw_calls"] = gl.renderer->LastFrameStats().drawCalls;
    World::Get().Reset();
}
BENCHMARK(BM_GlEmptyFrame)->Unit(benchmark::kMillisecond);

void BM_GlSceneFrame(benchmark::State& state)
{
    GlContext& gl = SharedGl();
    if (!gl.renderer)
    {
        state.SkipWithError(("no off-screen GL: " + gl.error).c_str());
        return;
    }
    World::Get().Reset();
    RenderSystem::Get().SetRenderer(gl.renderer.get());
    AddCamera();
    World::Get().RunFrames(2, 1.0 / 60.0);
    const double empty = SecondsPerFrame(REFERENCE_FRAMES, *gl.renderer);

    Scene scene;
    BuildScene(scene);
    World::Get().RunFrames(2, 1.0 / 60.0); // uploads and shader warm-up
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        World::Get().RunFrames(1, 1.0 / 60.0);
        gl.renderer->Finish();
    }
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                            static_cast<double>(state.iterations());
    const RenderStats& stats = gl.renderer->LastFrameStats();
    state.counters["x_empty_frame"] = perFrame / empty;
    state.counters["empty_frame_ms"] = empty * 1e3;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draws"] = stats.shadowDrawCalls;
    state.counters["overlay_draws"] = stats.overlayDrawCalls;
    state.counters["mesh_instances"] = stats.meshInstances;
    World::Get().Reset();
}
BENCHMARK(BM_GlSceneFrame)->Unit(benchmark::kMillisecond);

// The same scene with the null renderer: culling, batching and building the draw lists.
void BM_NullSceneFrame(benchmark::State& state)
{
    World::Get().Reset();
    NullRenderer renderer;
    RenderSystem::Get().SetRenderer(&renderer);
    AddCamera();
    Scene scene;
    BuildScene(scene);
    World::Get().RunFrames(3, 1.0 / 60.0);
    const uint64_t before = Bench::AllocationCount();
    for (auto _ : state)
        World::Get().RunFrames(1, 1.0 / 60.0);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["batches"] = static_cast<double>(renderer.Cameras()[0].opaque.size());
    World::Get().Reset();
}
BENCHMARK(BM_NullSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The GL objects go before the window that owns their context.
    SharedGl().renderer.reset();
    SharedGl().window.reset();
    return 0;
}
