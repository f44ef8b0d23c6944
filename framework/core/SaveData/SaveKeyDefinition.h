#pragma once
// What a bucket registers for each of its keys: the key itself, the kind of value callers keep
// under it, whether callers append a sub-key, and the default the game reads it with. The store
// routes by the key alone; the kind and default are for tools and checks.

#include <cstdint>
#include <string_view>

namespace MWCore::SaveData
{

enum class SaveValueKind : int32_t
{
    INT,         // 32-bit integer
    BOOL,        // stored as the integer 1 or 0
    FLOAT,       // 32-bit float, finite
    LONG,        // 64-bit integer, stored as its decimal text
    STRING,      // text (or null)
    STRING_LIST, // text of the record {"savedList":[strings]}
    RECORD_LIST, // text of the record {"savedList":[objects]}
    UNTYPED,     // registered, but nothing in this game reads or writes it
};

const char* SaveValueKindName(SaveValueKind kind);

struct SaveKeyDefinition
{
    std::string_view key;
    SaveValueKind kind;
    // True when callers append a sub-key (a currency, an upgrade name, an inventory ID) to the
    // key; the bare key is then the entry for an empty sub-key.
    bool takesSubKey;
    // The default callers read it with, as JSON text; empty when it is the caller's own.
    std::string_view defaultValue;
};

} // namespace MWCore::SaveData
