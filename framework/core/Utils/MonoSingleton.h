#pragma once
// Base of every scene-wide singleton component.
//
// Instance() returns the registered instance. When there is none it looks for a component of
// the type in the loaded scenes (also one whose object is still being loaded and has not had
// Awake yet) and, failing that, creates a new object carrying one; an abstract type cannot be
// created, so Instance() then logs an error and returns null. Exist() never creates.
// Init() is the instance's one-time set-up: it runs once, when the instance registers (in its
// Awake, or earlier if another object asks for Instance() first). PerisistBetweenScenes() keeps
// the instance's object alive across scene loads.
//
// Derived classes do their set-up in Init() (Awake is taken by the registration). A second
// instance that wakes while one is registered removes itself with a warning.

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace MWCore::Utils
{

template <class T> class MonoSingleton : public Engine::Behaviour
{
public:
    static T* Instance()
    {
        if (T* live = s_instance.Get())
            return live;
        Engine::World& world = Engine::World::Get();
        if (world.IsTearingDown())
            return nullptr;
        if (T* found = FindInLoadedScenes())
        {
            found->Register();
            return found;
        }
        return Create();
    }

    static bool Exist() { return s_instance.Get() != nullptr; }
    // The registered instance, or null; unlike Instance() it never finds or makes one, for
    // callers that only read (and may run while the scene is torn down).
    static T* IfExists() { return s_instance.Get(); }

protected:
    MonoSingleton() = default;

    virtual void Init() {}
    virtual bool PerisistBetweenScenes() { return false; }

    void Awake() final
    {
        T* registered = s_instance.Get();
        if (registered && registered != static_cast<T*>(this))
        {
            Engine::Log::Warning("MonoSingleton: a second " + TypeName() + " on '" + GetGameObject()->Name() +
                                 "' was removed; '" + registered->GetGameObject()->Name() +
                                 "' holds the instance");
            Engine::Destroy(this);
            return;
        }
        Register();
    }

private:
    void Register()
    {
        s_instance = static_cast<T*>(this);
        if (m_initialised)
            return;
        m_initialised = true;
        if (PerisistBetweenScenes())
            Engine::DontDestroyOnLoad(GetGameObject());
        Init();
    }

    static T* FindInLoadedScenes()
    {
        for (const auto& object : Engine::World::Get().Objects())
        {
            if (object->IsTemplate() || object->IsBeingDestroyed() || !WillBeActive(*object))
                continue;
            if (T* component = object->template GetComponent<T>())
                if (!component->IsBeingDestroyed())
                    return component;
        }
        return nullptr;
    }

    // Active, or on its way to being active once its scene has finished loading.
    static bool WillBeActive(const Engine::GameObject& object)
    {
        for (const Engine::Transform* t = object.GetTransform(); t; t = t->Parent())
            if (!t->GetGameObject()->ActiveSelf())
                return false;
        return true;
    }

    static T* Create()
    {
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
        {
            Engine::Log::Error("MonoSingleton: no " + TypeName() +
                               " in the loaded scenes, and it cannot be created");
            return nullptr;
        }
        else
        {
            Engine::Log::Message("MonoSingleton: no " + TypeName() + " in the loaded scenes; creating one");
            Engine::GameObject* object = Engine::GameObject::Create(TypeName());
            T* component = object->AddComponent<T>(); // Awake registers it
            return s_instance.Get() == component ? component : nullptr;
        }
    }

    static std::string TypeName()
    {
        const Engine::ComponentType& type = Engine::ComponentTypeOf<T>();
        if (!type.name.empty())
            return type.name;
        // An unregistered helper: its C++ name, readable in the log.
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> readable(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && readable ? std::string(readable.get()) : std::string(typeid(T).name());
    }

    static inline Engine::Ref<T> s_instance;
    bool m_initialised = false;
};

} // namespace MWCore::Utils
