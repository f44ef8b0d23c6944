/*
 * Answers two kinds of lookup by name: a fixed table of built-in shaders, and a table of property
 * names that grows as new ones are asked for. KindOf goes through Find and adds the fallback for
 * names that are not in the shader table. PropertyToID hands out ids and PropertyName turns them
 * back into names, both over the one PropertyTable. Each table is a function-local static, built
 * on first use, so lookups also work while other statics are still being constructed.
 */
#include "platform/render/Shader.h"

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

namespace Engine
{

namespace
{
// The array size has to equal the number of rows: Shader has no default constructor, so a short
// list does not compile, and neither does a long one. The table is const and never rebuilt, so the
// pointers Find returns stay good until the program exits.
const std::array<Shader, 16>& BuiltInShaders()
{
    static const std::array<Shader, 16> s_shaders = {
        Shader("Standard", ShaderKind::LIT, Shader::QUEUE_GEOMETRY),
        Shader("Lit", ShaderKind::LIT, Shader::QUEUE_GEOMETRY),
        Shader("Universal Render Pipeline/Lit", ShaderKind::LIT, Shader::QUEUE_GEOMETRY),
        Shader("Universal Render Pipeline/Simple Lit", ShaderKind::LIT, Shader::QUEUE_GEOMETRY),
        Shader("Mobile/Diffuse", ShaderKind::LIT, Shader::QUEUE_GEOMETRY),
        Shader("Shader Graphs/PaintShader", ShaderKind::PAINT, Shader::QUEUE_GEOMETRY),
        Shader("Unlit/Color", ShaderKind::UNLIT, Shader::QUEUE_GEOMETRY),
        Shader("Universal Render Pipeline/Unlit", ShaderKind::UNLIT, Shader::QUEUE_GEOMETRY),
        Shader("Hidden/Internal-Colored", ShaderKind::UNLIT_TRANSPARENT, Shader::QUEUE_TRANSPARENT),
        Shader("Unlit/Transparent", ShaderKind::UNLIT_TRANSPARENT, Shader::QUEUE_TRANSPARENT),
        Shader("Sprites/Default", ShaderKind::UNLIT_TRANSPARENT, Shader::QUEUE_TRANSPARENT),
        Shader("GUI/Text Shader", ShaderKind::UNLIT_TRANSPARENT, Shader::QUEUE_TRANSPARENT),
        Shader("Particles/Standard Unlit", ShaderKind::PARTICLE, Shader::QUEUE_TRANSPARENT),
        Shader("Universal Render Pipeline/Particles/Unlit", ShaderKind::PARTICLE, Shader::QUEUE_TRANSPARENT),
        Shader("Legacy Shaders/Particles/Alpha Blended", ShaderKind::PARTICLE, Shader::QUEUE_TRANSPARENT),
        Shader("Mobile/Particles/Alpha Blended", ShaderKind::PARTICLE, Shader::QUEUE_TRANSPARENT),
    };
    return s_shaders;
}

// Lets the table be searched with a string_view, so that looking a name up allocates nothing.
struct NameHash
{
    using is_transparent = void;
    // One overload serves both stored strings and views, as a std::string converts to a
    // string_view. Equal text therefore hashes alike whichever type it comes in.
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Two views of one mapping: for a registered name, names[ids[name]] is that name. Entries are only
// appended, never removed or reordered, which is what keeps ids stable.
struct PropertyTable
{
    // The heterogeneous find needs both the transparent hash and std::equal_to<>; with either one
    // missing, a string_view would first have to be made into a string.
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names{std::string()}; // id 0: no name
};

PropertyTable& Properties()
{
    static PropertyTable s_table;
    return s_table;
}
} // namespace

// A linear search with an exact, case-sensitive match, so "standard" does not find "Standard".
const Shader* Shader::Find(std::string_view name)
{
    for (const Shader& shader : BuiltInShaders())
        if (shader.Name() == name)
            return &shader;
    return nullptr;
}

ShaderKind Shader::KindOf(std::string_view name)
{
    const Shader* shader = Find(name);
    return shader ? shader->Kind() : ShaderKind::LIT;
}

// Looks the name up first and registers it only if it is new, so a repeated name gets the id it
// was given before.
int32_t Shader::PropertyToID(std::string_view name)
{
    if (name.empty())
        return 0;
    PropertyTable& table = Properties();
    auto found = table.ids.find(name);
    if (found != table.ids.end())
        return found->second;
    // The id is the index the name is about to take, so it must be read before emplace_back. With
    // only the empty entry present the size is 1: the first name gets id 1, the next id 2.
    const int32_t id = static_cast<int32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

// The reference points into the names vector, which may move its strings when it grows, so copy
// the name if it must outlast a later PropertyToID call with a new name.
const std::string& Shader::PropertyName(int32_t id)
{
    const PropertyTable& table = Properties();
    if (id <= 0 || id >= static_cast<int32_t>(table.names.size()))
        return table.names[0];
    return table.names[static_cast<size_t>(id)];
}

} // namespace Engine
