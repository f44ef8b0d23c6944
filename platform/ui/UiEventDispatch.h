#pragma once
// Finding and calling pointer handlers. A handler counts when its component is live (its
// object active, and enabled if it is a behaviour). Calls tolerate handlers that deactivate,
// destroy or add components: the target is re-checked after every call.

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Engine
{

class UiEventDispatch
{
public:
    template <class Handler> static bool HasHandler(const GameObject& object)
    {
        for (const auto& component : object.Components())
            if (component->IsLive() && dynamic_cast<Handler*>(component.get()))
                return true;
        return false;
    }

    // The first object from `from` up through its parents with a live Handler, or null.
    template <class Handler> static GameObject* FindHandler(GameObject* from)
    {
        for (Transform* t = from ? from->GetTransform() : nullptr; t; t = t->Parent())
            if (HasHandler<Handler>(*t->GetGameObject()))
                return t->GetGameObject();
        return nullptr;
    }

    // Calls `call(handler)` for every live Handler on the target. Returns whether any was
    // called.
    template <class Handler, class Call> static bool Execute(GameObject* target, Call&& call)
    {
        const Ref<GameObject> keep(target);
        bool called = false;
        for (size_t i = 0;; ++i)
        {
            GameObject* object = keep.Get();
            if (!object || i >= object->Components().size())
                break;
            Component* component = object->Components()[i].get();
            if (!component->IsLive())
                continue;
            if (Handler* handler = dynamic_cast<Handler*>(component))
            {
                call(*handler);
                called = true;
            }
        }
        return called;
    }
};

} // namespace Engine
