#pragma once
// A collider whose shape sits around `m_center`, in the Transform's local space (boxes, spheres
// and capsules).

#include "platform/physics/Collider.h"

namespace Engine
{

class CenteredCollider : public Collider
{
public:
    void Reflect(Fields& fields) override;

    const Vector3& Center() const { return m_center; }
    // A non-finite centre is refused with an error.
    void SetCenter(const Vector3& center);

protected:
    Vector3 LocalCenter() const override { return m_center; }

private:
    Vector3 m_center{};
};

} // namespace Engine
