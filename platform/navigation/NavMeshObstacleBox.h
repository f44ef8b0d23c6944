#pragma once
// A box cut out of the navigation mesh a NavMeshSurface builds (crates, pillars, closed doors):
// nothing inside it, or within an agent's radius of it, is walkable. In this object's space.

#include "platform/core/MathTypes.h"
#include "platform/scene/Component.h"

namespace Engine
{

class NavInputGeometry;

class NavMeshObstacleBox : public Component
{
public:
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center) { m_center = center; }
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size) { m_size = size; }

    void Reflect(Fields& fields) override;
    void Collect(NavInputGeometry& geometry) const;

private:
    Vector3 m_center{0.0f};
    Vector3 m_size{1.0f};
};

} // namespace Engine
