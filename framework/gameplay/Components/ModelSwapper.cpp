/*
 * Swaps the model under an object for a copy of a template. UpdateModel records the template,
 * destroys the first child and puts the new copy in its place; RefreshModel forces the same with
 * the current template. Lookups go by child index, so the order of the children must survive each
 * swap.
 */
#include "framework/gameplay/Components/ModelSwapper.h"

#include "platform/core/Log.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace MWGameplay
{

using Engine::GameObject;

void ModelSwapper::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_prefab", m_prefab);
    fields.Field("ModelUpdatedEvent", ModelUpdatedEvent);
}

GameObject* ModelSwapper::ChildObject(size_t index) const
{
    const Engine::Transform* child = GetTransform()->GetChild(index);
    return child ? child->GetGameObject() : nullptr;
}

GameObject* ModelSwapper::ModelInstance() const
{
    return ChildObject(0);
}

GameObject* ModelSwapper::ShootingModelInstance() const
{
    return ChildObject(2);
}

void ModelSwapper::SetPrefab(GameObject* prefab)
{
    const Engine::ObjectId id = prefab ? prefab->GetObjectId() : Engine::ObjectId{};
    // An unchanged id returns early, which keeps the authored path when RefreshModel passes the
    // current template back in.
    if (id == m_prefab.id)
        return;
    // A template handed over by code has no authored path; the handle is what counts.
    m_prefab.path.clear();
    m_prefab.id = id;
}

bool ModelSwapper::UpdateModel(GameObject* prefab, bool force)
{
    if (!force && prefab == m_prefab.Get())
        return false;
    SetPrefab(prefab);
    // The template may itself sit inside the old model and die with it, so it is held by reference
    // and fetched again after the destruction.
    const Engine::Ref<GameObject> keep(prefab);
    if (GameObject* old = ModelInstance())
        Engine::DestroyImmediate(old);
    prefab = keep.Get();
    if (!prefab)
    {
        // An id without an object means the template was destroyed just now; an empty id is a
        // plain request for no model and is not an error.
        if (keep.Id() != Engine::ObjectId{})
            Engine::Log::Error("ModelSwapper on '" + GetGameObject()->Name() +
                               "': the model template was part of the model it replaced");
        return false;
    }
    GameObject* model = Engine::Instantiate(prefab, GetTransform(), false);
    if (!model)
        return false;
    Engine::Transform* placed = model->GetTransform();
    // Restores the index layout: [model, x, shooting] is [x, shooting] after the destruction and
    // [copy, x, shooting] here, so index 2 is the shooting model again.
    placed->SetAsFirstSibling();
    placed->SetLocalPosition(Engine::Vec3::ZERO);
    placed->SetLocalRotation(Engine::Quat::IDENTITY);
    ModelUpdatedEvent.Invoke();
    return true;
}

void ModelSwapper::RefreshModel()
{
    UpdateModel(m_prefab.Get(), true);
}

} // namespace MWGameplay
