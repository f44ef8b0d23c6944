#pragma once
// Keeps a copy of a model template as its object's first child and swaps it for another on
// request. The object's children are laid out by position: the model first, the shooting model
// third. ModelUpdatedEvent (authored calls) runs after each new model is in place.

#include "platform/assets/EventBindings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

#include <string>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace MWGameplay
{

class ModelSwapper : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    // The object's first child (the model), or null without children.
    Engine::GameObject* ModelInstance() const;
    // The object's third child, or null when it has fewer than three.
    Engine::GameObject* ShootingModelInstance() const;
    // The current model template (null when none, or once it is destroyed).
    Engine::GameObject* Prefab() const { return m_prefab.Get(); }

    // Makes prefab the current template and puts a copy of it in place of the first child, at
    // the local origin with no rotation, then runs ModelUpdatedEvent and returns true. Without
    // force, the current template is left alone (false). With no template the old model is still
    // removed and the result is false.
    bool UpdateModel(Engine::GameObject* prefab, bool force);
    // Makes the model again from m_prefab.
    void RefreshModel();

    // Queries about the authoring tools' template editing, which does not exist while the game
    // runs: always false, and an empty path.
    static bool IsInPrefabIsolatedMode() { return false; }
    static bool IsPrefab(const Engine::GameObject*) { return false; }
    static bool IsPrefabAsset(const Engine::GameObject*) { return false; }
    static bool IsPrefabInScene(const Engine::GameObject*) { return false; }
    static std::string GetGameObjectPath(const Engine::Transform*) { return std::string(); }

    Engine::EventBindings<> ModelUpdatedEvent;

private:
    void SetPrefab(Engine::GameObject* prefab);
    Engine::GameObject* ChildObject(size_t index) const;

    Engine::AssetRef<Engine::GameObject> m_prefab;
};

} // namespace MWGameplay
