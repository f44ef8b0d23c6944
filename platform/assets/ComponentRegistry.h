#pragma once
// The names authored data uses for component and settings-asset classes. Registration is
// explicit (RegisterEngineComponents, and one such function per layer above), not by static
// initialisers, which a static library drops when nothing references them. Transform is always
// known.
//
// A name is registered once, for one class; a class has one name. Names contain no '/', which
// separates object paths from type names in references and overrides.

#include "platform/assets/ComponentMethods.h"
#include "platform/assets/SettingsType.h"
#include "platform/scene/ComponentType.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine
{

class ComponentRegistry
{
public:
    // Returns false (with an error logged) when the name is invalid or taken by another class,
    // or the class already has another name. Registering the same pair again is harmless.
    template <class T> static bool Register(std::string name)
    {
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "authored components are made by their default constructor");
        return Add(std::move(name), ComponentTypeOf<T>(), true);
    }
    // For components an object holds at most once: authored data may not list two.
    template <class T> static bool RegisterSingle(std::string name)
    {
        static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                      "authored components are made by their default constructor");
        return Add(std::move(name), ComponentTypeOf<T>(), false);
    }
    template <class T> static bool RegisterSettings(std::string name)
    {
        return AddSettings(std::move(name), SettingsTypeOf<T>());
    }

    // A method that event bindings may call on T by name: RegisterMethod<T>("StartGame",
    // &T::StartGame), for `void()` and `void(bool | int32_t | float | const std::string& |
    // Object-derived*)` members of T or of a base of T. See ComponentMethods.
    template <class T, class M> static bool RegisterMethod(std::string name, M method)
    {
        return ComponentMethods::Register<T>(std::move(name), method);
    }
    // T offers the methods registered for Base as well.
    template <class T, class Base> static void RegisterBase() { ComponentMethods::RegisterBase<T, Base>(); }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindByTypeIdName(const char* typeIdName);
    static std::vector<std::string> Names();

    static const SettingsType* FindSettings(std::string_view name);
    static const SettingsType* FindSettingsByTypeIdName(const char* typeIdName);
    static std::vector<std::string> SettingsNames();

private:
    static bool Add(std::string name, ComponentType& type, bool allowMultiple);
    static bool AddSettings(std::string name, SettingsType& type);
};

} // namespace Engine
