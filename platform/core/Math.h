#pragma once
// The engine's math in one include: the value types and the helper classes Mathf (scalars),
// Vec2, Vec3, Quat, Mat4 and Color.

#include "platform/core/Color.h"
#include "platform/core/Mat4.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
