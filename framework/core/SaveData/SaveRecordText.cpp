/*
 * Builds and parses the JSON records that wrap saved lists and dictionaries, and parses longs.
 * Both readers take the same path: DecodeRecord parses the text into a holder owned by the reader,
 * MemberArray finds a named array inside it, and the array is moved out as the result. The first
 * step that fails writes the reason and ends the read.
 */
#include "framework/core/SaveData/SaveRecordText.h"

#include "framework/core/Json/JsonSerializer.h"

#include <charconv>

namespace MWCore::SaveData
{

using Utils::JsonArray;
using Utils::JsonObject;
using Utils::JsonSerializer;
using Utils::JsonValue;

namespace
{
// The returned pointer leads into the holder, so it is good only while the caller keeps the holder
// unchanged. The error pointer is written without a null check on failure.
const JsonObject* DecodeRecord(std::string_view text, std::optional<JsonValue>& holder, std::string* error)
{
    holder = JsonSerializer::JsonDecode(text);
    const JsonObject* record = holder ? holder->AsObject() : nullptr;
    if (!record)
        *error = holder ? "the text is not a JSON object" : "the text is not valid JSON";
    return record;
}

// A missing list gives the error "savedList" is missing, with the name in quotes; a member of
// another type gives "savedList" is not an array.
JsonArray* MemberArray(JsonObject& record, std::string_view name, std::string* error)
{
    JsonValue* member = record.Find(name);
    JsonArray* array = member ? member->AsArray() : nullptr;
    if (!array)
    {
        // Replaces whatever the string held with one quote mark; the lines below append to it.
        error->assign(1, '"');
        *error += name;
        *error += member ? "\" is not an array" : "\" is missing";
    }
    return array;
}
} // namespace

std::optional<std::string> SaveRecordText::WriteList(JsonArray elements)
{
    JsonObject record;
    record.Set(SAVED_LIST, JsonValue(std::move(elements)));
    return JsonSerializer::JsonEncode(record);
}

std::optional<JsonArray> SaveRecordText::ReadList(std::string_view text, std::string* error)
{
    std::optional<JsonValue> holder;
    if (!DecodeRecord(text, holder, error))
        return std::nullopt;
    JsonArray* elements = MemberArray(*holder->AsObject(), SAVED_LIST, error);
    if (!elements)
        return std::nullopt;
    // Moving avoids copying the elements out of the holder, which is destroyed on return.
    return std::move(*elements);
}

std::optional<std::string> SaveRecordText::WriteDictionary(JsonArray keys, JsonArray values)
{
    JsonObject record;
    record.Set(DICTIONARY_KEYS, JsonValue(std::move(keys)));
    record.Set(DICTIONARY_VALUES, JsonValue(std::move(values)));
    return JsonSerializer::JsonEncode(record);
}

// Keys are looked up before values, so a record lacking both reports the keys. The arrays come
// back as found, without comparing their lengths.
std::optional<SaveRecordText::Dictionary> SaveRecordText::ReadDictionary(std::string_view text,
                                                                         std::string* error)
{
    std::optional<JsonValue> holder;
    if (!DecodeRecord(text, holder, error))
        return std::nullopt;
    JsonObject& record = *holder->AsObject();
    JsonArray* keys = MemberArray(record, DICTIONARY_KEYS, error);
    if (!keys)
        return std::nullopt;
    JsonArray* values = MemberArray(record, DICTIONARY_VALUES, error);
    if (!values)
        return std::nullopt;
    return Dictionary{std::move(*keys), std::move(*values)};
}

std::optional<int64_t> SaveRecordText::ParseLong(std::string_view text)
{
    int64_t value = 0;
    const char* last = text.data() + text.size();
    std::from_chars_result result = std::from_chars(text.data(), last, value);
    // The end check refuses trailing characters such as "12x", and the error code refuses values
    // out of range such as 9223372036854775808. A leading "+" or space fails too, since from_chars
    // accepts neither.
    if (text.empty() || result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    return value;
}

} // namespace MWCore::SaveData
