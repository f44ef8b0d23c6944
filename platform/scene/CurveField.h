#pragma once
// Authored keyframed curves: a curve is stored as a list of key records (time, value, in and
// out tangents).

#include "platform/core/AnimationCurve.h"
#include "platform/scene/Fields.h"

#include <string_view>

namespace Engine
{

// Reads or writes `curve` under `name`; invalid keys are dropped with an error naming `source`.
void ReflectCurve(Fields& fields, std::string_view name, AnimationCurve& curve, std::string_view source);

} // namespace Engine
