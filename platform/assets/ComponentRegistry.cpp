/*
 * Maps authored type names, and C++ typeid names, to the descriptors of component and settings
 * classes. Add and AddSettings both go through AddTo, which makes its checks before it changes a
 * descriptor or a map, so a refused registration leaves everything as it was. The lookups return
 * null for an unknown key, and all state sits in one Tables object built on first use.
 */
#include "platform/assets/ComponentRegistry.h"

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

#include <map>

namespace Engine
{
namespace
{
// The maps point at descriptors they don't own. std::less<> lets a string_view be looked up
// without building a string.
struct Tables
{
    std::map<std::string, ComponentType*, std::less<>> components;
    std::map<std::string, ComponentType*, std::less<>> componentsByTypeId;
    std::map<std::string, SettingsType*, std::less<>> settings;
    std::map<std::string, SettingsType*, std::less<>> settingsByTypeId;

    // Transform is entered by hand: going through Add would call GetTables again while its static
    // is still being constructed.
    Tables()
    {
        ComponentType& transform = ComponentTypeOf<Transform>();
        transform.name = "Transform";
        transform.allowMultiple = false;
        components.emplace(transform.name, &transform);
        componentsByTypeId.emplace(transform.typeInfo->name(), &transform);
    }
};

Tables& GetTables()
{
    static Tables tables;
    return tables;
}

bool ValidName(const std::string& name, const char* kind)
{
    if (!name.empty() && name.find('/') == std::string::npos)
        return true;
    Log::Error(std::string("ComponentRegistry: invalid ") + kind + " type name '" + name +
               "' (it must be non-empty and contain no '/')");
    return false;
}

// Shared rules for both tables: one class per name, one name per class.
template <class Type>
bool AddTo(std::map<std::string, Type*, std::less<>>& byName,
           std::map<std::string, Type*, std::less<>>& byTypeId, std::string name, Type& type,
           const char* kind)
{
    if (!ValidName(name, kind))
        return false;
    auto existing = byName.find(name);
    // The same name with the same descriptor passes, which is what makes repeated registration
    // harmless.
    if (existing != byName.end() && existing->second != &type)
    {
        Log::Error(std::string("ComponentRegistry: ") + kind + " type name '" + name +
                   "' is already registered for another class");
        return false;
    }
    // A descriptor's name is filled in by its first registration, so a class known as "Mover" is
    // refused as "Walker" here, even though "Walker" is free.
    if (!type.name.empty() && type.name != name)
    {
        Log::Error(std::string("ComponentRegistry: cannot register '") + name +
                   "': the class is already registered as '" + type.name + "'");
        return false;
    }
    // Copied before the move on the next line. When a pair is registered again, both emplace calls
    // find their key and change nothing.
    type.name = name;
    byName.emplace(std::move(name), &type);
    byTypeId.emplace(type.typeInfo->name(), &type);
    return true;
}

template <class Type> std::vector<std::string> KeysOf(const std::map<std::string, Type*, std::less<>>& table)
{
    // The names come out sorted, because std::map iterates in key order.
    std::vector<std::string> names;
    names.reserve(table.size());
    for (const auto& [name, type] : table)
        names.push_back(name);
    return names;
}

template <class Type>
Type* Lookup(const std::map<std::string, Type*, std::less<>>& table, std::string_view key)
{
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
}
} // namespace

bool ComponentRegistry::Add(std::string name, ComponentType& type, bool allowMultiple)
{
    Tables& tables = GetTables();
    if (!AddTo(tables.components, tables.componentsByTypeId, std::move(name), type, "component"))
        return false;
    // Set on a repeated registration too, so the latest successful call decides whether an object
    // may hold several.
    type.allowMultiple = allowMultiple;
    return true;
}

bool ComponentRegistry::AddSettings(std::string name, SettingsType& type)
{
    Tables& tables = GetTables();
    return AddTo(tables.settings, tables.settingsByTypeId, std::move(name), type, "settings");
}

const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    return Lookup(GetTables().components, name);
}

const ComponentType* ComponentRegistry::FindByTypeIdName(const char* typeIdName)
{
    // The argument must not be null, as it becomes a string_view. The text of type_info::name()
    // depends on the compiler, so these keys suit lookups within the running program, not authored
    // files.
    return Lookup(GetTables().componentsByTypeId, typeIdName);
}

std::vector<std::string> ComponentRegistry::Names()
{
    return KeysOf(GetTables().components);
}

const SettingsType* ComponentRegistry::FindSettings(std::string_view name)
{
    return Lookup(GetTables().settings, name);
}

const SettingsType* ComponentRegistry::FindSettingsByTypeIdName(const char* typeIdName)
{
    return Lookup(GetTables().settingsByTypeId, typeIdName);
}

std::vector<std::string> ComponentRegistry::SettingsNames()
{
    return KeysOf(GetTables().settings);
}

} // namespace Engine
