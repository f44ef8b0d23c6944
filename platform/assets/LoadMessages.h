#pragma once
// Pieces of load-error messages: how a bad value is shown, the closest valid name for a typo,
// and a readable name for a C++ type.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class LoadMessages
{
public:
    // A short description of a JSON value for "expected X, got Y": scalars as written (long
    // strings cut), arrays and objects by kind and size.
    static std::string Describe(const nlohmann::json& value);

    // The candidate closest to `name` by edit distance, when it is close enough to be a likely
    // typo; empty otherwise.
    static std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates);

    // " (did you mean 'x'?)" or empty.
    static std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

    // The registered name of a component or settings type given its typeid name, or the
    // demangled C++ name.
    static std::string TypeName(const char* typeIdName);
};

} // namespace Engine
