// The framework's JSON reader on any text: it never crashes, and what it reads the writer can
// write, in both forms, as text the reader reads back to the same values.

#include "framework/core/SaveData/JsonSerializer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using MWCore::Utils::JsonSerializer;
using MWCore::Utils::JsonValue;

namespace
{
void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Equal values, where a number may come back as another number kind of the same value (a whole
// float is written without a point and read back as an integer).
bool SameValues(const MWCore::Utils::JsonValue& a, const MWCore::Utils::JsonValue& b)
{
    if (a.IsNumber() && b.IsNumber())
        return a.NumberValue() == b.NumberValue();
    if (a.Kind() != b.Kind())
        return false;
    if (const MWCore::Utils::JsonArray* left = a.AsArray())
    {
        const MWCore::Utils::JsonArray& right = *b.AsArray();
        if (left->size() != right.size())
            return false;
        for (size_t i = 0; i < left->size(); ++i)
        {
            if (!SameValues((*left)[i], right[i]))
                return false;
        }
        return true;
    }
    if (const MWCore::Utils::JsonObject* left = a.AsObject())
    {
        const MWCore::Utils::JsonObject& right = *b.AsObject();
        if (left->Size() != right.Size())
            return false;
        for (const auto& [key, value] : *left)
        {
            const MWCore::Utils::JsonValue* other = right.Find(key);
            if (!other || !SameValues(value, *other))
                return false;
        }
        return true;
    }
    return a == b;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<JsonValue> value =
        JsonSerializer::JsonDecode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value)
        return 0;

    std::optional<std::string> compact = JsonSerializer::JsonEncode(*value);
    Require(compact.has_value());
    std::optional<JsonValue> reread = JsonSerializer::JsonDecode(*compact);
    Require(reread.has_value());
    // A long of more than 15 digits loses digits in the first write; from then on every value
    // keeps its number (a whole float may come back as an integer).
    std::optional<std::string> again = JsonSerializer::JsonEncode(*reread);
    Require(again.has_value());
    std::optional<JsonValue> rereadAgain = JsonSerializer::JsonDecode(*again);
    Require(rereadAgain.has_value() && SameValues(*rereadAgain, *reread));

    std::optional<std::string> pretty = JsonSerializer::JsonEncode(*reread, true);
    Require(pretty.has_value());
    std::optional<JsonValue> fromPretty = JsonSerializer::JsonDecode(*pretty);
    Require(fromPretty.has_value() && SameValues(*fromPretty, *reread));
    return 0;
}
