#pragma once
// Small pieces shared by the spline and pattern components: the axis a direction setting names,
// and the line a drawer shows its path with.

#include "platform/core/AnimationCurve.h"
#include "platform/core/MathTypes.h"

#include <cstdint>

namespace Engine
{
class GameObject;
class LineRenderer;
class Material;
class Transform;
} // namespace Engine

namespace MWGameplay
{

// The axis of `transform` named by a direction setting (UP, DOWN, FORWARD, BACKWARD, LEFT,
// RIGHT = 0..5): up, minus up, forward, minus forward, minus right, right; zero for any other.
Engine::Vector3 DirectionAxis(const Engine::Transform& transform, int32_t direction);

// The line renderer a drawer fills, on a new child of `parent`: a copy of `lineTemplate` (its
// line renderer if it has one, else null) or, without a template, an object named "LineRender"
// with a new line renderer given `material` (if any) and `widthCurve`.
Engine::LineRenderer* CreateLineRender(Engine::Transform& parent, Engine::GameObject* lineTemplate,
                                       Engine::Material* material, const Engine::AnimationCurve& widthCurve);

} // namespace MWGameplay
