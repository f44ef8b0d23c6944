/*
 * Keeps a table of callable methods for each class and finds one by name, starting at the
 * component's dynamic class and following the linked bases. Add and SetBase fill the table; Find
 * and NamesFor walk the same chain, so the names listed in messages are ones that Find can
 * resolve. The walk ends at a class with no entry or no linked base.
 */
#include "platform/assets/ComponentMethods.h"

#include <map>
#include <typeindex>
#include <unordered_map>

namespace Engine
{
namespace
{
struct ClassMethods
{
    // A map keeps its entries in place, so resolved bindings may point at them.
    std::map<std::string, ComponentMethod, std::less<>> methods;
    const std::type_info* base = nullptr;
};

std::unordered_map<std::type_index, ClassMethods>& Table()
{
    // Built on first use, so registration works however early it runs. Entries of an unordered_map
    // keep their address when it grows, which Lookup's pointers rely on.
    static std::unordered_map<std::type_index, ClassMethods> table;
    return table;
}

const ClassMethods* Lookup(const std::type_info& type)
{
    auto it = Table().find(std::type_index(type));
    return it == Table().end() ? nullptr : &it->second;
}
} // namespace

const char* BindingArgumentKindName(BindingArgumentKind kind)
{
    switch (kind)
    {
    case BindingArgumentKind::NONE:
        return "nothing";
    case BindingArgumentKind::BOOL:
        return "a bool";
    case BindingArgumentKind::INT:
        return "an int";
    case BindingArgumentKind::FLOAT:
        return "a float";
    case BindingArgumentKind::STRING:
        return "a string";
    case BindingArgumentKind::OBJECT:
        return "an object";
    }
    return "?";
}

bool ComponentMethods::Add(const std::type_info& type, ComponentMethod entry)
{
    if (entry.name.empty() || !entry.call)
        return false;
    auto& methods = Table()[std::type_index(type)].methods;
    // The name is copied out because entry, which holds it, is moved in the next call. Assigning
    // over an existing key keeps its address, so bindings resolved earlier call the new method.
    std::string key = entry.name;
    methods.insert_or_assign(std::move(key), std::move(entry));
    return true;
}

void ComponentMethods::SetBase(const std::type_info& derived, const std::type_info& base)
{
    // Each class has one link; a later call replaces it.
    Table()[std::type_index(derived)].base = &base;
    Table()[std::type_index(base)]; // known, even before it registers a method
}

const ComponentMethod* ComponentMethods::Find(const Component& component, std::string_view name)
{
    // The chain ends: each link goes to a proper base class.
    for (const ClassMethods* type = Lookup(typeid(component)); type;
         type = type->base ? Lookup(*type->base) : nullptr)
    {
        auto it = type->methods.find(name);
        // The nearest class wins, so a derived class can replace a base's method by registering
        // the same name.
        if (it != type->methods.end())
            return &it->second;
    }
    return nullptr;
}

std::vector<std::string> ComponentMethods::NamesFor(const Component& component)
{
    std::vector<std::string> names;
    for (const ClassMethods* type = Lookup(typeid(component)); type;
         type = type->base ? Lookup(*type->base) : nullptr)
        for (const auto& [name, method] : type->methods)
            names.push_back(name);
    return names;
}

} // namespace Engine
