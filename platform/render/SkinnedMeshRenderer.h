#pragma once
// A renderer of a mesh that bones would deform. Units here are posed procedurally, with no bone
// deformation, so it draws its shared mesh (the object's mesh filter's) unchanged, as a
// MeshRenderer does; tools that treat skinned renderers apart (bounds, drawing a hierarchy
// again) find it by its type.

#include "platform/render/MeshRenderer.h"

namespace Engine
{

class Mesh;

class SkinnedMeshRenderer final : public MeshRenderer
{
public:
    // The undeformed mesh; null without a mesh filter or mesh.
    Mesh* SharedMesh() const;
};

} // namespace Engine
