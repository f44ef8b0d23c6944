#pragma once
// One value of the framework's JSON text: null, bool, 32-bit and 64-bit integers, 32-bit and
// 64-bit floats, strings (UTF-8), arrays and objects. The integer and float kinds are kept
// apart because the save store's getters depend on the kind a number was read back as.

#include "framework/core/Json/JsonObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace MWCore::Utils
{

using JsonArray = std::vector<JsonValue>;

enum class JsonKind : int32_t
{
    NULL_VALUE,
    BOOL,
    INT32,
    INT64,
    FLOAT,
    DOUBLE,
    STRING,
    ARRAY,
    OBJECT,
};

const char* JsonKindName(JsonKind kind);

class JsonValue
{
public:
    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_value(value) {}
    JsonValue(int32_t value) : m_value(value) {}
    JsonValue(int64_t value) : m_value(value) {}
    JsonValue(float value) : m_value(value) {}
    JsonValue(double value) : m_value(value) {}
    JsonValue(std::string value) : m_value(std::move(value)) {}
    JsonValue(std::string_view value) : m_value(std::string(value)) {}
    JsonValue(const char* value) : m_value(std::string(value)) {}
    JsonValue(JsonArray value) : m_value(std::move(value)) {}
    JsonValue(JsonObject value) : m_value(std::move(value)) {}

    JsonKind Kind() const { return static_cast<JsonKind>(m_value.index()); }
    bool IsNull() const { return Kind() == JsonKind::NULL_VALUE; }
    bool IsNumber() const;
    bool IsInteger() const { return Kind() == JsonKind::INT32 || Kind() == JsonKind::INT64; }

    // Each gives null when the value is of another kind.
    const bool* AsBool() const { return std::get_if<bool>(&m_value); }
    const int32_t* AsInt32() const { return std::get_if<int32_t>(&m_value); }
    const int64_t* AsInt64() const { return std::get_if<int64_t>(&m_value); }
    const float* AsFloat() const { return std::get_if<float>(&m_value); }
    const double* AsDouble() const { return std::get_if<double>(&m_value); }
    const std::string* AsString() const { return std::get_if<std::string>(&m_value); }
    const JsonArray* AsArray() const { return std::get_if<JsonArray>(&m_value); }
    const JsonObject* AsObject() const { return std::get_if<JsonObject>(&m_value); }
    std::string* AsString() { return std::get_if<std::string>(&m_value); }
    JsonArray* AsArray() { return std::get_if<JsonArray>(&m_value); }
    JsonObject* AsObject() { return std::get_if<JsonObject>(&m_value); }

    // The value of either integer kind; nullopt for any other kind.
    std::optional<int64_t> IntegerValue() const;
    // The value of any number kind as a double; nullopt for any other kind.
    std::optional<double> NumberValue() const;

    // Same kind and value; objects compare regardless of member order.
    bool operator==(const JsonValue& other) const { return m_value == other.m_value; }

private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JsonArray, JsonObject>
        m_value;
};

inline size_t JsonObject::Size() const
{
    return m_members.size();
}
inline bool JsonObject::Empty() const
{
    return m_members.empty();
}
inline JsonObject::const_iterator JsonObject::begin() const
{
    return m_members.begin();
}
inline JsonObject::const_iterator JsonObject::end() const
{
    return m_members.end();
}
inline JsonObject::iterator JsonObject::begin()
{
    return m_members.begin();
}
inline JsonObject::iterator JsonObject::end()
{
    return m_members.end();
}

} // namespace MWCore::Utils
