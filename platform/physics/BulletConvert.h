#pragma once
// Conversions between the engine's GLM values and Bullet's. Both use the same quaternion and
// vector arithmetic, so a pose means the same thing on either side.

#include "platform/core/MathTypes.h"

#include <LinearMath/btTransform.h>

namespace Engine::BulletConvert
{

inline btVector3 ToBullet(const Vector3& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline Vector3 FromBullet(const btVector3& v)
{
    return Vector3(v.x(), v.y(), v.z());
}

inline btQuaternion ToBullet(const Quaternion& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline Quaternion FromBullet(const btQuaternion& q)
{
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBullet(rotation), ToBullet(position));
}

} // namespace Engine::BulletConvert
