/*
 * Asks the mesh filter for its mesh on each call and keeps no copy here.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/MeshFilter.h"

namespace Engine
{

Mesh* SkinnedMeshRenderer::SharedMesh() const
{
    const MeshFilter* filter = Filter();
    return filter ? filter->SharedMesh() : nullptr;
}

} // namespace Engine
