#pragma once
// One running tween as the tween system stores it. Records live in a pool and are reused; a
// record's generation grows every time it stops, so a handle taken earlier no longer matches.

#include "platform/core/MathTypes.h"
#include "platform/scene/ObjectId.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tweens/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine
{

enum class TweenKind : uint8_t
{
    FLOAT,
    JUMP,
};

struct TweenRecord
{
    uint32_t generation = 1;
    bool active = false;  // running or waiting for its delay
    bool free = true;     // on the pool's free list (released after it stopped)
    bool started = false; // start value taken (after the delay)
    bool realTime = false;
    bool hasTarget = false;
    TweenKind kind = TweenKind::FLOAT;
    Ease ease = Ease::LINEAR;
    double elapsed = 0.0; // seconds since the tween began stepping, delay included
    float duration = 0.0f;
    float delay = 0.0f;
    ObjectId target;

    // FLOAT
    std::function<float()> getter;
    std::function<void(float)> setter;
    float startValue = 0.0f;
    float endValue = 0.0f;

    // JUMP
    Ref<Transform> node;
    Vector3 startPosition{};
    Vector3 endPosition{};
    float jumpPower = 0.0f;
    int32_t numJumps = 1;

    std::function<void()> onComplete;
};

} // namespace Engine
