/*
 * Turns a generic parameter's type and index into fixed texts by a switch and a table lookup,
 * without building any string at run time. Both functions return views of literals.
 */
#include "framework/core/Analytics/SchemaParameters.h"

#include <iterator>

namespace MWAnalytics::Analytics
{

std::string_view GenericParameter::TypeName(GenericParameterType type)
{
    switch (type)
    {
    case GenericParameterType::BOOL:
        return "bool";
    case GenericParameterType::INT:
        return "int";
    case GenericParameterType::FLOAT:
        return "float";
    case GenericParameterType::STRING:
        return "string";
    case GenericParameterType::OTHER:
        break;
    }
    // This spelling also stands in the last row of the table in Key; the two are separate texts
    // and must be kept the same.
    return "unkown";
}

std::string_view GenericParameter::Key(GenericParameterType type, int32_t index)
{
    // Spelled out so that records can keep the keys by reference.
    static constexpr std::string_view KEYS[5][MAX_INDEX + 1] = {
        {"generic_bool_0", "generic_bool_1", "generic_bool_2", "generic_bool_3", "generic_bool_4"},
        {"generic_int_0", "generic_int_1", "generic_int_2", "generic_int_3", "generic_int_4"},
        {"generic_float_0", "generic_float_1", "generic_float_2", "generic_float_3", "generic_float_4"},
        {"generic_string_0", "generic_string_1", "generic_string_2", "generic_string_3", "generic_string_4"},
        {"generic_unkown_0", "generic_unkown_1", "generic_unkown_2", "generic_unkown_3", "generic_unkown_4"},
    };
    // The rows follow the enum's numbers: INT with index 2 reads row 1, column 2, "generic_int_2".
    // A negative type turns into a huge unsigned row, so the single upper check rejects it too.
    const auto row = static_cast<size_t>(type);
    if (!IsValidIndex(index) || row >= std::size(KEYS))
        return {};
    return KEYS[row][index];
}

} // namespace MWAnalytics::Analytics
