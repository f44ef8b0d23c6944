#pragma once
// Everything one camera draws in a frame, built by the render system and read by a backend:
// instanced mesh batches (opaque ones sorted by material and mesh so that batches are few;
// transparent ones back to front), shadow casters, ribbons, particles and debug lines. The
// lists are cleared, not freed, between cameras and frames, so steady frames allocate nothing.

#include "platform/render/RenderTypes.h"

#include <vector>

namespace Engine
{

struct SceneDrawList
{
    std::vector<Matrix4x4> matrices; // every batch's instances, batch after batch
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;
    std::vector<MeshBatch> shadowCasters;
    std::vector<ColoredVertex> triangleVertices; // three per triangle
    std::vector<TriangleBatch> triangleBatches;
    std::vector<ParticleInstance> particles;
    std::vector<ParticleBatch> particleBatches;
    std::vector<ColoredVertex> lineVertices; // two per line

    void Clear()
    {
        matrices.clear();
        opaque.clear();
        transparent.clear();
        shadowCasters.clear();
        triangleVertices.clear();
        triangleBatches.clear();
        particles.clear();
        particleBatches.clear();
        lineVertices.clear();
    }
};

} // namespace Engine
