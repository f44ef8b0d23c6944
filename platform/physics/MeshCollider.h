#pragma once
// A triangle mesh: `m_vertices` in the Transform's local space and `m_indices`, three per
// triangle. A concave mesh is for static colliders only; `m_convex` uses the hull of the
// vertices instead, which is what a mesh that is part of a Rigidbody always uses (a concave mesh
// on a body logs an error and falls back to its hull). Bad data (indices out of range, a count
// that is not a multiple of three, non-finite vertices, no triangles) logs an error naming the
// object and field, and the collider stays out of the world until it is given good data; so does
// a collider with no mesh at all, without an error.

#include "platform/physics/Collider.h"

#include <vector>

class btTriangleIndexVertexArray;

namespace Engine
{

class MeshCollider : public Collider
{
public:
    MeshCollider();
    ~MeshCollider() override;

    void Reflect(Fields& fields) override;

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<int32_t>& Indices() const { return m_indices; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int32_t> indices);
    bool Convex() const { return m_convex; }
    void SetConvex(bool convex);

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) override;
    const char* KindName() const override { return "MeshCollider"; }
    bool ShapeDependsOnBody() const override { return !m_convex; }

private:
    bool Validate() const;
    std::shared_ptr<btCollisionShape> BuildHull(const Vector3& scale);
    std::shared_ptr<btCollisionShape> BuildTriangleMesh(const Vector3& scale);

    std::vector<Vector3> m_vertices;
    std::vector<int32_t> m_indices;
    bool m_convex = false;

    // Bullet's triangle mesh reads these in place for as long as the shape lives.
    std::vector<float> m_shapeVertices;
    std::vector<int32_t> m_shapeIndices;
    std::unique_ptr<btTriangleIndexVertexArray> m_meshInterface;
};

} // namespace Engine
