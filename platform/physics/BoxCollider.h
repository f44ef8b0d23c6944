#pragma once
// A box: `m_size` on each axis around `m_center`, both in the Transform's local space.

#include "platform/physics/CenteredCollider.h"

namespace Engine
{

class BoxCollider : public CenteredCollider
{
public:
    void Reflect(Fields& fields) override;

    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size); // negative sizes count as positive

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) override;
    const char* KindName() const override { return "BoxCollider"; }

private:
    Vector3 m_size{1.0f};
};

} // namespace Engine
