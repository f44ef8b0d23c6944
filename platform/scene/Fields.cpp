/*
 * Translates enumeration values to names and back by linear search. The first match wins, so of
 * two names sharing a value, NameOf gives the earlier.
 */
#include "platform/scene/Fields.h"

namespace Engine
{

const char* EnumTable::NameOf(int64_t value) const
{
    for (size_t i = 0; i < count; ++i)
        if (entries[i].value == value)
            return entries[i].name;
    return nullptr;
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const
{
    for (size_t i = 0; i < count; ++i)
        if (name == entries[i].name)
            return entries[i].value;
    return std::nullopt;
}

} // namespace Engine
