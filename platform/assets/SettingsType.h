#pragma once
// What the registry knows about a settings-asset class: the authored type name and how to make
// a fresh asset with its initial values.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine
{

class SettingsAsset;

struct SettingsType
{
    std::string name; // the authored type name, once registered
    const std::type_info* typeInfo;
    std::unique_ptr<SettingsAsset> (*create)();
};

template <class T> SettingsType& SettingsTypeOf()
{
    static_assert(std::is_base_of_v<SettingsAsset, T>, "settings assets derive from Engine::SettingsAsset");
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "a settings asset is made by its default constructor");
    static SettingsType type{
        std::string(),
        &typeid(T),
        []() -> std::unique_ptr<SettingsAsset> { return std::unique_ptr<SettingsAsset>(new T()); },
    };
    return type;
}

} // namespace Engine
