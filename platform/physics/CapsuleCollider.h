#pragma once
// A capsule around `m_center`: `m_height` end to end (caps included) along the local axis
// `m_direction` (0 X, 1 Y, 2 Z), `m_radius` thick. A height below twice the radius makes a
// sphere. Under scale, the axis's scale stretches the height and the larger of the other two
// the radius.

#include "platform/physics/CenteredCollider.h"

namespace Engine
{

class CapsuleCollider : public CenteredCollider
{
public:
    void Reflect(Fields& fields) override;

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    int32_t Direction() const { return m_direction; }
    void SetDirection(int32_t direction); // 0, 1 or 2; other values are refused with an error

protected:
    std::shared_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) override;
    const char* KindName() const override { return "CapsuleCollider"; }

private:
    bool SetDimension(float& field, float value, const char* name);

    float m_radius = 0.5f;
    float m_height = 2.0f;
    int32_t m_direction = 1;
};

} // namespace Engine
