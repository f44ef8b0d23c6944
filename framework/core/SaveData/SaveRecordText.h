#pragma once
// The text forms in which the store keeps lists, dictionaries and longs inside a bucket:
// a list is the record {"savedList":[...]}, a dictionary {"key":[...], "value":[...]} (same
// order), a long its decimal digits.

#include "framework/core/Json/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MWCore::SaveData
{

class SaveRecordText
{
public:
    static constexpr std::string_view SAVED_LIST = "savedList";
    static constexpr std::string_view DICTIONARY_KEYS = "key";
    static constexpr std::string_view DICTIONARY_VALUES = "value";

    // nullopt when an element cannot be written (a non-finite number).
    static std::optional<std::string> WriteList(Utils::JsonArray elements);
    // The elements; nullopt, with the reason in *error, when the text is not a list record.
    static std::optional<Utils::JsonArray> ReadList(std::string_view text, std::string* error);

    static std::optional<std::string> WriteDictionary(Utils::JsonArray keys, Utils::JsonArray values);
    struct Dictionary
    {
        Utils::JsonArray keys;
        Utils::JsonArray values;
    };
    static std::optional<Dictionary> ReadDictionary(std::string_view text, std::string* error);

    static std::string WriteLong(int64_t value) { return std::to_string(value); }
    // The whole text as a decimal 64-bit integer (an optional leading "-"); nullopt otherwise.
    static std::optional<int64_t> ParseLong(std::string_view text);
};

} // namespace MWCore::SaveData
