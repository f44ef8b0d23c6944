/*
 * Blends position, rotation and lens by one shared weight, so the three stay in step through a
 * camera change.
 */
#include "platform/camera/CameraPose.h"

#include "platform/core/Vec3.h"

namespace Engine
{

CameraPose CameraPose::Lerp(const CameraPose& from, const CameraPose& to, float t)
{
    CameraPose pose;
    pose.position = Vec3::Lerp(from.position, to.position, t);
    pose.rotation = Quat::Slerp(from.rotation, to.rotation, t);
    pose.lens = CameraLens::Lerp(from.lens, to.lens, t);
    return pose;
}

} // namespace Engine
