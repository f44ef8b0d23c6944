#pragma once
// Holds the mesh a MeshRenderer on the same object draws: an assigned mesh (authored as an
// asset path, or set in code; not owned) or else a built-in primitive.

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Engine
{

class MeshFilter final : public Component
{
public:
    void Reflect(Fields& fields) override;

    // The assigned mesh if it is alive, else the primitive's built-in mesh, else null.
    Mesh* SharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    PrimitiveType Primitive() const { return m_primitive; }
    void SetPrimitive(PrimitiveType primitive) { m_primitive = primitive; }

private:
    AssetRef<Mesh> m_mesh;
    PrimitiveType m_primitive = PrimitiveType::NONE;
};

} // namespace Engine
