#pragma once
// A piece of behaviour or data attached to a GameObject. Components are created only through
// GameObject::AddComponent<T>() (or the registry, for authored data), which records the type's
// descriptor so the world can copy the component and knows which hooks it overrides.

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Engine
{

class GameObject;
class Transform;
class Fields;
struct ComponentType;

class Component : public Object
{
public:
    ~Component() override;

    GameObject* GetGameObject() const { return m_gameObject; }
    Transform* GetTransform() const;

    // The authored fields of the component, for loading, saving and copying. Derived classes
    // call their base's Reflect first.
    virtual void Reflect(Fields& fields);

    const ComponentType* Type() const { return m_type; }
    uint64_t CreationOrder() const { return m_creationOrder; }

    // True once Awake has run (a component on an inactive object is not awake yet).
    bool IsAwake() const { return m_awake; }
    // True between OnEnable and OnDisable.
    bool IsLive() const { return m_live; }
    bool IsBeingDestroyed() const { return m_destroyRequested; }

    // Behaviours can be switched off; plain components are always enabled.
    virtual bool WantsEnabled() const { return true; }

protected:
    Component() = default;

    // Life-cycle hooks, called by the world.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* m_gameObject = nullptr; // the owner outlives its components
    const ComponentType* m_type = nullptr;
    uint64_t m_creationOrder = 0;
    bool m_awake = false;
    bool m_live = false;
    bool m_destroyRequested = false;
    bool m_destroyed = false;
};

} // namespace Engine
