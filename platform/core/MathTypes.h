#pragma once
// The engine's value types, as GLM types under the names game code uses. Conventions for all of
// the math: Y up, X right, Z forward (left-handed), angles in degrees at every API that does not
// say radians, quaternions stored x, y, z, w with q * v rotating v.
//
// Note: GLM leaves default-initialised values (`Vector3 v;`) undefined; Vector3{} is zero. A
// Quaternion{} is all zeros, not the identity: use Quat::IDENTITY. Quaternion's element
// constructor takes w first: Quaternion(w, x, y, z).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

} // namespace Engine
