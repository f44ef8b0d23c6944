#pragma once
// The angle range of a hinge, in degrees from its rest pose.

#include "platform/scene/Fields.h"

namespace Engine
{

struct JointLimits
{
    float min = 0.0f;
    float max = 0.0f;

    void Reflect(Fields& fields)
    {
        fields.Field("min", min);
        fields.Field("max", max);
    }
    friend bool operator==(const JointLimits&, const JointLimits&) = default;
};

} // namespace Engine
