#pragma once
// How an element of a saved list (or a key or value of a saved dictionary) becomes JSON and
// back. Specialise SaveRecord<T> for a record type, writing its fields by name, as the
// tournament competitors do.

#include "framework/core/Json/JsonValue.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace MWCore::SaveData
{

template <typename T> struct SaveRecord;

template <> struct SaveRecord<std::string>
{
    static Utils::JsonValue ToJson(const std::string& value) { return Utils::JsonValue(value); }
    static std::optional<std::string> FromJson(const Utils::JsonValue& json)
    {
        if (const std::string* text = json.AsString())
            return *text;
        return std::nullopt;
    }
};

template <> struct SaveRecord<int32_t>
{
    static Utils::JsonValue ToJson(int32_t value) { return Utils::JsonValue(value); }
    static std::optional<int32_t> FromJson(const Utils::JsonValue& json)
    {
        std::optional<int64_t> value = json.IntegerValue();
        if (!value || *value < std::numeric_limits<int32_t>::min() ||
            *value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(*value);
    }
};

// Longs as decimal text, as the store keeps them: a JSON number keeps only 15 digits.
template <> struct SaveRecord<int64_t>
{
    static Utils::JsonValue ToJson(int64_t value) { return Utils::JsonValue(std::to_string(value)); }
    static std::optional<int64_t> FromJson(const Utils::JsonValue& json);
};

template <> struct SaveRecord<float>
{
    static Utils::JsonValue ToJson(float value) { return Utils::JsonValue(value); }
    static std::optional<float> FromJson(const Utils::JsonValue& json)
    {
        std::optional<double> value = json.NumberValue();
        if (!value)
            return std::nullopt;
        return static_cast<float>(*value);
    }
};

template <> struct SaveRecord<bool>
{
    static Utils::JsonValue ToJson(bool value) { return Utils::JsonValue(value); }
    static std::optional<bool> FromJson(const Utils::JsonValue& json)
    {
        if (const bool* value = json.AsBool())
            return *value;
        return std::nullopt;
    }
};

} // namespace MWCore::SaveData
