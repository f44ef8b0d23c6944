#pragma once
// A named object in a scene: a Transform, any number of components, a tag, a layer and an
// active flag. Game objects are created and destroyed through the world (GameObject::Create,
// Instantiate, Destroy); the world owns them.

#include "platform/scene/ComponentType.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Transform;

class GameObject final : public Object
{
public:
    ~GameObject() override;

    // Creates an active object at the origin in the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // Creates an object in a given scene (or as a template when `scene` is TemplateScene()).
    static GameObject* CreateIn(Scene scene, std::string name);

    Transform* GetTransform() const { return m_transform; }
    Scene GetScene() const { return m_scene; }
    bool IsTemplate() const { return m_scene.IsTemplate(); }

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int32_t Layer() const { return m_layer; }
    // Counts every change of any object's layer, so that systems mirroring layers (physics)
    // need not read every object's layer each step to find the few that changed.
    static uint32_t LayerChanges() { return s_layerChanges; }
    void SetLayer(int32_t layer); // 0..31; other values are refused with an error

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Takes effect at once: OnEnable/OnDisable of the subtree's components run before this
    // returns, and routines hosted on deactivated objects stop.
    void SetActive(bool active);

    bool IsBeingDestroyed() const { return m_destroyRequested; }

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component), ComponentTypeOf<T>());
        return raw;
    }
    // Adds a component made by a type descriptor (the registry's path for authored data).
    Component* AddComponent(const ComponentType& type);

    template <class T> T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (T* match = dynamic_cast<T*>(c.get()))
                    return match;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (T* match = dynamic_cast<T*>(c.get()))
                    out.push_back(match);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Position of this object among the roots of its scene (for ordering).
    size_t RootIndex() const;

private:
    friend class World;
    friend class Transform;

    GameObject();
    void AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    void OnParentChanged(Transform* oldParent);
    void RefreshActivation();

    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_tag = "Untagged";
    Scene m_scene;
    int32_t m_layer = 0;
    static inline uint32_t s_layerChanges = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyRequested = false;
    bool m_tornDown = false;
    bool m_dormant = false;  // being built by a loader or a copy: no life-cycle calls yet
    size_t m_worldIndex = 0; // position in the world's object list
};

} // namespace Engine

#include "platform/scene/Transform.h"

namespace Engine
{

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (includeInactive || m_activeInHierarchy)
        if (T* own = GetComponent<T>())
            return own;
    for (Transform* child : m_transform->Children())
        if (T* found = child->GetGameObject()->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (includeInactive || m_activeInHierarchy)
        GetComponents<T>(out);
    for (Transform* child : m_transform->Children())
        child->GetGameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const
{
    for (Transform* t = m_transform; t; t = t->Parent())
        if (T* found = t->GetGameObject()->GetComponent<T>())
            return found;
    return nullptr;
}

} // namespace Engine
