#pragma once
// Field lookups over the engine's reflection: the fields a component lists in Reflect (its
// authored fields, in order, base classes' first), with the attributes its class declares on
// them through IFieldAttributes.

#include "framework/gameplay/Math/FieldInfo.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{
class Component;
}

namespace MWGameplay
{

class FieldInfoExt
{
public:
    // Every field the component reflects, each once (the first listing counts).
    static std::vector<FieldInfo> GetFields(Engine::Component& component);
    // The field of that name, or none when the component reflects no such field.
    static std::optional<FieldInfo> GetField(Engine::Component& component, std::string_view name);

    // The first attribute of type T declared on the field (attributes of kinds derived from T
    // included, and those a base class declared), or null.
    template <class T> static std::shared_ptr<const T> GetCustomAttribute(const FieldInfo& field)
    {
        for (const auto& attribute : field.Attributes())
            if (auto match = std::dynamic_pointer_cast<const T>(attribute))
                return match;
        return nullptr;
    }
};

} // namespace MWGameplay
