#pragma once
// Builds the built-in meshes (see Mesh::Primitive for their sizes). Curved shapes are kept
// low-poly on purpose: the flat-shaded look shows their facets.

#include "platform/render/Mesh.h"

#include <memory>

namespace Engine
{

class PrimitiveMeshes
{
public:
    static constexpr int32_t ROUND_SEGMENTS = 16; // around the vertical axis
    static constexpr int32_t SPHERE_RINGS = 10;   // pole to pole
    static constexpr int32_t CAP_RINGS = 4;       // per capsule half sphere

    static std::unique_ptr<Mesh> Build(PrimitiveType type);

    static std::unique_ptr<Mesh> Cube();
    static std::unique_ptr<Mesh> Sphere();
    static std::unique_ptr<Mesh> Capsule();
    static std::unique_ptr<Mesh> Cylinder();
    static std::unique_ptr<Mesh> Plane();
    static std::unique_ptr<Mesh> Quad();
};

} // namespace Engine
