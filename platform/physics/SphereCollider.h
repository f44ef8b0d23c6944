#pragma once
// A sphere of `m_radius` around `m_center`. Under a non-uniform scale the largest axis counts.

#include "platform/physics/CenteredCollider.h"

namespace Engine
{

class SphereCollider : public CenteredCollider
{
public:
    void Reflect(Fields& fields) override;

    float Radius() const { return m_radius; }
    void SetRadius(float radius); // a negative radius counts as positive

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) override;
    const char* KindName() const override { return "SphereCollider"; }

private:
    float m_radius = 0.5f;
};

} // namespace Engine
