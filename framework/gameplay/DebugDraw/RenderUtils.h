#pragma once
// Bounds of the renderers in an object's hierarchy, measured where the object is, at a given
// placement, or at the origin; the renderers visited one by one; and a view-frustum test.
// Placed measurements move the object for the call and put it back.

#include "platform/core/MathTypes.h"
#include "platform/physics/Bounds.h"

#include <functional>

namespace Engine
{
class Camera;
class GameObject;
class MeshRenderer;
class SkinnedMeshRenderer;
} // namespace Engine

class RenderUtils
{
public:
    // World bounds of every mesh renderer, then every skinned renderer; centre and size zero
    // when there is none. The first renderer's bounds replace the empty value, later ones grow it.
    static Engine::Bounds GetRenderableBounds(Engine::GameObject* go, bool includeInactive);
    static Engine::Bounds GetRenderableBounds(Engine::GameObject* go, const Engine::Vector3& position,
                                              const Engine::Quaternion& rotation,
                                              const Engine::Vector3& scale, bool includeInactive);
    // The bounds measured with the object placed where it stands in the world.
    static Engine::Bounds GetWorldRenderableBounds(Engine::GameObject* go, bool includeInactive);
    // Bounds with the object at the origin with no rotation: of the whole hierarchy, or of the
    // object's own mesh renderer only.
    static Engine::Bounds GetLocalRenderableBounds(Engine::GameObject* go, bool includeChildren,
                                                   bool includeInactive);
    // The whole hierarchy at the origin with no rotation and the given scale (the position and
    // rotation given are overridden by the origin).
    static Engine::Bounds GetLocalRenderableBounds(Engine::GameObject* go, const Engine::Vector3& position,
                                                   const Engine::Quaternion& rotation,
                                                   const Engine::Vector3& scale, bool includeInactive);

    static void RenderActionRecursive(Engine::GameObject* go, bool includeInactive,
                                      const std::function<void(Engine::MeshRenderer&)>& action);
    static void SkinnedRenderActionRecursive(Engine::GameObject* go, bool includeInactive,
                                             const std::function<void(Engine::SkinnedMeshRenderer&)>& action);

    // Whether the renderer's world bounds meet the camera's view volume.
    static bool IsVisibleByCamera(const Engine::MeshRenderer* meshRenderer, const Engine::Camera* camera);
};
