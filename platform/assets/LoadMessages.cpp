/*
 * Builds the variable parts of load errors. Describe shortens a JSON value for display, DidYouMean
 * wraps the result of ClosestName, which ranks candidates by EditDistance, and TypeName turns a
 * typeid name into a readable one.
 */
#include "platform/assets/LoadMessages.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>

namespace Engine
{
namespace
{
constexpr size_t MAX_SHOWN = 40;

// Edits (insert, delete, replace, swap of neighbours) that turn a into b: a swap is one typo.
size_t EditDistance(std::string_view a, std::string_view b)
{
    // Cell (i, j) holds the distance between the first i letters of a and the first j of b, so the
    // first row and column are plain insert and delete counts.
    const size_t width = b.size() + 1;
    std::vector<size_t> d((a.size() + 1) * width);
    auto at = [&](size_t i, size_t j) -> size_t& { return d[i * width + j]; };
    for (size_t i = 0; i <= a.size(); ++i)
        at(i, 0) = i;
    for (size_t j = 0; j <= b.size(); ++j)
        at(0, j) = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
        {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            // Matches two neighbours in swapped order: "cuont" to "count" costs 1 here instead of
            // 2 replacements.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    return at(a.size(), b.size());
}
} // namespace

std::string LoadMessages::Describe(const nlohmann::json& value)
{
    if (value.is_array())
        return "an array of " + std::to_string(value.size());
    if (value.is_object())
        return "an object";
    // The replace handler substitutes invalid UTF-8, where the default one would throw while an
    // error is being reported.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MAX_SHOWN)
        text = text.substr(0, MAX_SHOWN) + "...";
    return text;
}

std::string LoadMessages::ClosestName(std::string_view name, const std::vector<std::string>& candidates)
{
    // Up to a third of the name may be wrong (at least one letter, at most four).
    const size_t limit = std::clamp<size_t>(name.size() / 3, 1, 4);
    std::string best;
    // Starting one above the limit makes the strict test below drop candidates that are too far
    // off; on a tie the earlier one stays. "m_cout" has 6 letters, so its limit is 2, and
    // "m_count" at distance 1 qualifies.
    size_t bestDistance = limit + 1;
    for (const std::string& candidate : candidates)
    {
        size_t distance = EditDistance(name, candidate);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

std::string LoadMessages::DidYouMean(std::string_view name, const std::vector<std::string>& candidates)
{
    std::string closest = ClosestName(name, candidates);
    return closest.empty() ? std::string() : " (did you mean '" + closest + "'?)";
}

std::string LoadMessages::TypeName(const char* typeIdName)
{
    // Registered names are tried before demangling, so messages use the names the registry knows.
    if (std::strcmp(typeIdName, typeid(GameObject).name()) == 0)
        return "GameObject";
    if (const ComponentType* type = ComponentRegistry::FindByTypeIdName(typeIdName))
        return type->name;
    if (const SettingsType* type = ComponentRegistry::FindSettingsByTypeIdName(typeIdName))
        return type->name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeIdName, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeIdName);
}

} // namespace Engine
