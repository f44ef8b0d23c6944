#pragma once
// Where a camera stands, where it looks and through which lens: the state a virtual camera
// produces each frame and the brain blends.

#include "platform/camera/CameraLens.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Quat.h"

namespace Engine
{

struct CameraPose
{
    Vector3 position{0.0f};
    Quaternion rotation = Quat::IDENTITY;
    CameraLens lens;

    // Position and lens linearly, rotation along the shorter arc; t limited to [0, 1].
    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t);
};

} // namespace Engine
