#pragma once
// The one table a preferences database holds and how its rows read back. Shared by the store
// that writes the file, the read-only view of it and the salvage of a damaged one, so that all
// three agree on what a usable file and a readable row are.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

class PreferencesTable
{
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // Bumped when the table changes; a file with another version is not read as ours.
    static constexpr int SCHEMA_VERSION = 1;
    static constexpr const char* CREATE_TABLE_SQL = "CREATE TABLE IF NOT EXISTS preferences ("
                                                    "key TEXT PRIMARY KEY NOT NULL, "
                                                    "kind INTEGER NOT NULL, "
                                                    "value) WITHOUT ROWID";

    enum class Kind : int
    {
        INT = 0,
        FLOAT = 1,
        STRING = 2,
    };

    enum class Verdict
    {
        USABLE,
        DAMAGED,
        // Not a judgement on the file: it could not be read (locked, no permission, ...).
        FAILED,
    };

    // SQLite's quick check over the whole file.
    static Verdict CheckIntegrity(sqlite3* db, std::string* error);
    // Whether the file holds our table at our version; *isEmpty when it holds nothing yet.
    static Verdict CheckSchema(sqlite3* db, bool* isEmpty, std::string* error);
    // Every row into *entries. A row whose value does not fit its kind is reported (naming
    // `file`) and skipped.
    static bool LoadEntries(sqlite3* db, const std::filesystem::path& file, Entries* entries,
                            std::string* error);
    // One row's value as the kind it claims; false when the stored value does not fit it.
    static bool ReadValue(sqlite3_stmt* row, int kindColumn, int valueColumn, Value* out);

    static bool IsDamage(int resultCode);
    // DAMAGED or FAILED after a call on db failed, by its last error.
    static Verdict VerdictOfLastError(sqlite3* db);
    static std::string ErrorText(sqlite3* db, std::string_view doing);
};

} // namespace Engine
