// The Instantiate functions declared in platform/scene/World.h: a copy of a template or a live
// object, made dormant by ObjectCopier, placed, then brought to life (Awake, then OnEnable, of
// each active component in hierarchy order) before the call returns.

#include "platform/assets/ObjectCopier.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <functional>

namespace Engine
{
namespace
{
// Copies `original` under `parent` (null: a root of the active scene), lets `place` set the
// copy's pose while it is still dormant, then finishes construction. `copier` keeps the map
// from originals to copies for the caller.
GameObject* CopyAndFinish(GameObject& original, Transform* parent, ObjectCopier& copier,
                          const std::function<void(Transform&)>& place)
{
    World& world = World::Get();
    const Scene scene = parent ? parent->GetGameObject()->GetScene() : world.ActiveScene();
    GameObject* copy = copier.CopyDormant(original, scene, parent, original.Name() + " (Clone)");
    place(*copy->GetTransform());
    Ref<GameObject> handle = copy;
    world.FinishConstruction(copy);
    return handle.Get(); // null if an Awake destroyed it at once
}

bool CheckOriginal(const Object* original)
{
    if (original)
        return true;
    Log::Error("Instantiate: the original is null");
    return false;
}
} // namespace

GameObject* Instantiate(GameObject* original)
{
    if (!CheckOriginal(original))
        return nullptr;
    const Vector3 position = original->GetTransform()->Position();
    const Quaternion rotation = original->GetTransform()->Rotation();
    ObjectCopier copier;
    return CopyAndFinish(*original, nullptr, copier,
                         [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays)
{
    if (!CheckOriginal(original))
        return nullptr;
    const Vector3 position = original->GetTransform()->Position();
    const Quaternion rotation = original->GetTransform()->Rotation();
    ObjectCopier copier;
    return CopyAndFinish(*original, parent, copier,
                         [&](Transform& t)
                         {
                             // Otherwise the original's local pose is kept, now relative to the parent.
                             if (worldPositionStays || !parent)
                                 t.SetPositionAndRotation(position, rotation);
                         });
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent)
{
    if (!CheckOriginal(original))
        return nullptr;
    ObjectCopier copier;
    return CopyAndFinish(*original, parent, copier,
                         [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

Component* InstantiateComponent(Component* original, Transform* parent)
{
    if (!CheckOriginal(original))
        return nullptr;
    GameObject* owner = original->GetGameObject();
    const Vector3 position = owner->GetTransform()->Position();
    const Quaternion rotation = owner->GetTransform()->Rotation();
    ObjectCopier copier;
    Ref<Component> copy;
    GameObject* made = CopyAndFinish(*owner, parent, copier,
                                     [&](Transform& t)
                                     {
                                         if (!parent)
                                             t.SetPositionAndRotation(position, rotation);
                                         copy = static_cast<Component*>(copier.CopyOf(*original));
                                     });
    return made ? copy.Get() : nullptr;
}

} // namespace Engine
