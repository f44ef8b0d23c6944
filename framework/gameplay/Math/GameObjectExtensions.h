#pragma once
// Component lookups on game objects.

#include "platform/scene/GameObject.h"

namespace MWGameplay
{

class GameObjectExtensions
{
public:
    // go's own component of type T, else the nearest one up its parent chain, else null (also
    // for a null go). Components being destroyed do not count.
    template <class T> static T* GetComponentInSelfOrFirstParent(const Engine::GameObject* go)
    {
        if (!go)
            return nullptr;
        for (const Engine::Transform* t = go->GetTransform(); t; t = t->Parent())
            if (T* found = t->GetGameObject()->GetComponent<T>())
                return found;
        return nullptr;
    }
};

} // namespace MWGameplay
