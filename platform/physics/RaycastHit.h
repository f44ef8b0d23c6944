#pragma once
// One hit of a ray query. The collider pointer is valid for the length of the caller's frame
// at most; keep a Ref<Collider> to hold it longer.

#include "platform/core/MathTypes.h"

namespace Engine
{

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit
{
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider belongs to, if any
    Vector3 point{};
    Vector3 normal{};
    float distance = 0.0f;
    int32_t triangleIndex = -1; // for mesh colliders

    Transform* GetTransform() const;
};

} // namespace Engine
