/*
 * Creates game objects through the world, attaches their components and keeps scene membership in
 * step with parenting. Both ways of adding a component meet in AttachComponent, which takes
 * ownership and then notifies the world. Activation changes are likewise recorded here and handed
 * to the world to carry out.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Engine
{

GameObject::GameObject() = default;

GameObject::~GameObject()
{
    // Components go in reverse order of addition; the Transform (first) goes last.
    while (!m_components.empty())
        m_components.pop_back();
}

GameObject* GameObject::Create(std::string name)
{
    World& world = World::Get();
    return world.CreateGameObject(world.ActiveScene(), std::move(name));
}

GameObject* GameObject::CreateIn(Scene scene, std::string name)
{
    return World::Get().CreateGameObject(scene, std::move(name));
}

void GameObject::SetLayer(int32_t layer)
{
    if (layer < 0 || layer > 31)
    {
        Log::Error("GameObject '" + Name() + "': layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    // Setting the same layer again leaves the counter alone, so systems watching it see no false
    // change.
    if (layer != m_layer)
        ++s_layerChanges;
    m_layer = layer;
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    World::Get().RefreshActivation(*this);
}

void GameObject::RefreshActivation()
{
    World::Get().RefreshActivation(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type)
{
    // Moving the unique_ptr below leaves the component at the same address, so this reference
    // stays good. Owner and type are filled in before the world hears of the component.
    Component& c = *component;
    c.m_gameObject = this;
    c.m_type = &type;
    m_components.push_back(std::move(component));
    World::Get().OnComponentAttached(c);
}

Component* GameObject::AddComponent(const ComponentType& type)
{
    std::unique_ptr<Component> component = type.create();
    if (!component)
    {
        Log::Error("AddComponent: '" + std::string(type.DisplayName()) + "' cannot be created by type");
        return nullptr;
    }
    Component* raw = component.get();
    AttachComponent(std::move(component), type);
    return raw;
}

void GameObject::OnParentChanged(Transform* oldParent)
{
    World& world = World::Get();
    Transform* parent = m_transform->Parent();
    // Without an old parent the object was a root. It is removed while m_scene still names the
    // scene it is leaving.
    if (!oldParent)
        world.RemoveRoot(*this);
    if (parent)
    {
        // A child lives in its parent's scene.
        Scene scene = parent->GetGameObject()->m_scene;
        // Comparing only this object is enough as long as its descendants share its scene, which
        // the walk below maintains.
        if (scene != m_scene)
        {
            std::vector<Transform*> stack{m_transform};
            while (!stack.empty())
            {
                Transform* t = stack.back();
                stack.pop_back();
                t->GetGameObject()->m_scene = scene;
                for (Transform* child : t->Children())
                    stack.push_back(child);
            }
        }
    }
    else
    {
        world.AddRoot(*this);
    }
}

size_t GameObject::RootIndex() const
{
    const auto& roots = World::Get().SceneRoots(m_scene.Handle());
    auto it = std::find(roots.begin(), roots.end(), this);
    // An object not found in the list yields the list's size: with three roots, the result is 3.
    return static_cast<size_t>(it - roots.begin());
}

} // namespace Engine
