#pragma once
// GenericConfig<T>: a tuning asset read through one lazily loaded instance. T derives from
// GenericConfig<T> and is registered as a settings type; its asset is found among the packaged
// resources by T's name ("ConfigParams"), else under "Configs/" ("Configs/ConfigParams").
//
// The instance is loaded on the first read of Instance() and kept from then on. The asset is
// owned by the resource cache, so a world reset (or a change of asset root) drops it and the
// next read loads again. When no asset can be loaded, one error is logged and a default-made T
// becomes the instance: readers then see the built-in defaults instead of failing.
// Main thread only.

#include "framework/gameplay/Config/GenericConfigBase.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace MWGameplay
{

template <class T> class GenericConfig : public GenericConfigBase
{
public:
    // Loads on first read; never null.
    static T& Instance()
    {
        if (!s_instance.Get())
            Load();
        if (!s_instance.Get())
            CreateConfig();
        if (!s_instance.Get())
            UseDefaults();
        return *s_instance.Get();
    }

    // Replaces the cached instance. The caller keeps `instance` alive; once it is gone (or for
    // null) the next read of Instance() loads again.
    static void SetInstance(T* instance)
    {
        EnsureResetHook();
        s_instance = instance;
    }

    // Loads the asset named after T, else the one under "Configs/". The result, possibly null,
    // becomes the cached instance.
    static T* Load()
    {
        EnsureResetHook();
        T* loaded = static_cast<T*>(LoadAsset(TypeName(), &Engine::Fields::Accepts<T>));
        s_instance = loaded;
        return loaded;
    }

    // Writing a new asset file is a job for the authoring tools, which the game does not ship:
    // in the game there is nothing to create, and the caller goes on to the built-in defaults.
    static void CreateConfig() {}

    static bool ValidateDirectory(const std::string& directory)
    {
        return GenericConfigBase::ValidateDirectory(directory);
    }

    // The name T's asset is stored under.
    static std::string TypeName() { return TypeNameOf(typeid(T)); }

protected:
    GenericConfig() = default;

private:
    static void UseDefaults()
    {
        std::unique_ptr<T>& defaults = Defaults();
        defaults = std::make_unique<T>();
        s_instance = defaults.get();
    }

    // Made on first use, after the engine's object table, so it is destroyed before it.
    static std::unique_ptr<T>& Defaults()
    {
        static std::unique_ptr<T> defaults;
        return defaults;
    }

    static void EnsureResetHook()
    {
        static const bool hooked = []
        {
            Engine::World::Get().AddResetHook(
                []
                {
                    s_instance.Reset();
                    Defaults().reset();
                });
            return true;
        }();
        (void)hooked;
    }

    static inline Engine::Ref<T> s_instance;
};

} // namespace MWGameplay
