#pragma once
// The built-in meshes, with the member names authored data uses.

#include "platform/scene/Fields.h"

#include <cstdint>
#include <iterator>

namespace Engine
{

enum class PrimitiveType : int32_t
{
    SPHERE = 0,
    CAPSULE = 1,
    CYLINDER = 2,
    CUBE = 3,
    PLANE = 4,
    QUAD = 5,
    NONE = -1, // a mesh filter without a built-in mesh
};

template <> struct EnumNames<PrimitiveType>
{
    static EnumTable Table()
    {
        static constexpr EnumEntry ENTRIES[] = {{"NONE", -1}, {"SPHERE", 0}, {"CAPSULE", 1}, {"CYLINDER", 2},
                                                {"CUBE", 3},  {"PLANE", 4},  {"QUAD", 5}};
        return {ENTRIES, std::size(ENTRIES)};
    }
};

} // namespace Engine
