#pragma once
// What the world knows about a component class: how to make one, which hooks it overrides, and
// the name authored data uses for it (empty until the class is registered).

#include "platform/scene/Behaviour.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine
{

struct ComponentType
{
    std::string name; // the authored type name, once registered
    const std::type_info* typeInfo;
    std::unique_ptr<Component> (*create)(); // gives null when the class cannot be default-constructed
    uint32_t hookMask;
    bool allowMultiple = true; // false for components an object holds at most once

    const char* DisplayName() const { return name.empty() ? typeInfo->name() : name.c_str(); }
};

template <class T> ComponentType& ComponentTypeOf()
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    static ComponentType type{
        std::string(),
        &typeid(T),
        []() -> std::unique_ptr<Component>
        {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                return std::unique_ptr<Component>(new T());
            else
                return nullptr;
        },
        HookMaskOf<T>(),
    };
    return type;
}

} // namespace Engine
