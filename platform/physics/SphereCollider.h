#pragma once
// A sphere of `m_radius` around `m_center`. Under a non-uniform scale the largest axis counts.

#include "platform/physics/Collider.h"

namespace Engine
{

class SphereCollider : public Collider
{
public:
    void Reflect(Fields& fields) override;

    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return m_radius; }
    void SetRadius(float radius); // a negative radius counts as positive

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) override;
    Vector3 LocalCenter() const override { return m_center; }
    const char* KindName() const override { return "SphereCollider"; }

private:
    Vector3 m_center{};
    float m_radius = 0.5f;
};

} // namespace Engine
