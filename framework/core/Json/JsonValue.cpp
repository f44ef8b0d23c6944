/*
 * Names the kinds of a value and converts its numbers to a common type. NumberValue builds on
 * IntegerValue, and both probe the typed accessors in turn until one is not null.
 */
#include "framework/core/Json/JsonValue.h"

namespace MWCore::Utils
{

const char* JsonKindName(JsonKind kind)
{
    switch (kind)
    {
    case JsonKind::NULL_VALUE:
        return "null";
    case JsonKind::BOOL:
        return "bool";
    case JsonKind::INT32:
        return "32-bit integer";
    case JsonKind::INT64:
        return "64-bit integer";
    case JsonKind::FLOAT:
        return "32-bit float";
    case JsonKind::DOUBLE:
        return "64-bit float";
    case JsonKind::STRING:
        return "string";
    case JsonKind::ARRAY:
        return "array";
    case JsonKind::OBJECT:
        return "object";
    }
    // Reached only by a number cast to JsonKind that matches no enumerator.
    return "unknown";
}

bool JsonValue::IsNumber() const
{
    switch (Kind())
    {
    case JsonKind::INT32:
    case JsonKind::INT64:
    case JsonKind::FLOAT:
    case JsonKind::DOUBLE:
        return true;
    default:
        return false;
    }
}

std::optional<int64_t> JsonValue::IntegerValue() const
{
    if (const int32_t* v = AsInt32())
        return *v;
    if (const int64_t* v = AsInt64())
        return *v;
    return std::nullopt;
}

std::optional<double> JsonValue::NumberValue() const
{
    if (std::optional<int64_t> integer = IntegerValue())
        return static_cast<double>(*integer);
    if (const float* v = AsFloat())
        return *v;
    if (const double* v = AsDouble())
        return *v;
    return std::nullopt;
}

} // namespace MWCore::Utils
