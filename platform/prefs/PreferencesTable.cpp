/*
 * Judges whether an open SQLite connection holds a usable preferences table and turns its rows
 * into typed values. The checks answer with a verdict that keeps damage apart from a mere failure
 * to read, because the writing store moves a damaged file aside but leaves an unreadable one where
 * it is. Callers check integrity first, then the schema, and load rows last. Nothing is kept
 * between calls: the connection, the map and the error text belong to the caller.
 */
#include "platform/prefs/PreferencesTable.h"

#include "platform/core/Log.h"
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

namespace Engine
{
namespace
{
using Statement = SqliteStatement;

Statement Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return nullptr;
    return Statement(raw);
}

} // namespace

bool PreferencesTable::IsDamage(int resultCode)
{
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff gives 11, SQLITE_CORRUPT.
    int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

PreferencesTable::Verdict PreferencesTable::VerdictOfLastError(sqlite3* db)
{
    return IsDamage(sqlite3_extended_errcode(db)) ? Verdict::DAMAGED : Verdict::FAILED;
}

std::string PreferencesTable::ErrorText(sqlite3* db, std::string_view doing)
{
    return std::string(doing) + ": " + sqlite3_errmsg(db) + " (code " +
           std::to_string(sqlite3_extended_errcode(db)) + ")";
}

PreferencesTable::Verdict PreferencesTable::CheckIntegrity(sqlite3* db, std::string* error)
{
    Statement check = Prepare(db, "PRAGMA quick_check");
    // Preparing can already fail on a damaged file. There is then no statement to step, so the
    // connection's error code takes its place and is judged the same way below.
    int rc = check ? sqlite3_step(check.get()) : sqlite3_errcode(db);
    if (rc != SQLITE_ROW)
    {
        *error = ErrorText(db, "checking integrity");
        return IsDamage(rc) ? Verdict::DAMAGED : Verdict::FAILED;
    }
    std::string first = SqliteColumnText(check.get(), 0);
    // A sound file yields exactly one row, "ok". Otherwise the rows describe problems, and the
    // first is enough for the message.
    if (first == "ok" && sqlite3_step(check.get()) == SQLITE_DONE)
        return Verdict::USABLE;
    *error = "integrity check failed: " + first;
    return Verdict::DAMAGED;
}

PreferencesTable::Verdict PreferencesTable::CheckSchema(sqlite3* db, bool* isEmpty, std::string* error)
{
    Statement query = Prepare(db, "SELECT (SELECT count(*) FROM sqlite_schema), "
                                  "(SELECT group_concat(name || ':' || type || ':' || pk, ',') "
                                  "FROM pragma_table_info('preferences')), "
                                  "(SELECT user_version FROM pragma_user_version)");
    int rc = query ? sqlite3_step(query.get()) : sqlite3_errcode(db);
    if (rc != SQLITE_ROW)
    {
        *error = ErrorText(db, "reading the schema");
        return IsDamage(rc) ? Verdict::DAMAGED : Verdict::FAILED;
    }
    sqlite3_int64 objectCount = sqlite3_column_int64(query.get(), 0);
    std::string columns = SqliteColumnText(query.get(), 1);
    sqlite3_int64 version = sqlite3_column_int64(query.get(), 2);

    *isEmpty = objectCount == 0;
    // This must come before the comparisons: a newly created file has no columns and version 0,
    // and would otherwise be judged damaged.
    if (*isEmpty)
        return Verdict::USABLE;
    // Each column reads name:type:pk. The value column is declared without a type, hence the two
    // colons in a row.
    if (columns != "key:TEXT:1,kind:INTEGER:0,value::0")
    {
        *error = columns.empty() ? "wrong schema: no preferences table" : "wrong schema: columns " + columns;
        return Verdict::DAMAGED;
    }
    if (version != SCHEMA_VERSION)
    {
        *error = "wrong schema: version " + std::to_string(version) + ", expected " +
                 std::to_string(SCHEMA_VERSION);
        return Verdict::DAMAGED;
    }
    return Verdict::USABLE;
}

bool PreferencesTable::LoadEntries(sqlite3* db, const std::filesystem::path& file, Entries* entries,
                                   std::string* error)
{
    Statement rows = Prepare(db, "SELECT key, kind, value FROM preferences");
    if (!rows)
    {
        *error = ErrorText(db, "reading entries");
        return false;
    }
    // A failed prepare leaves the caller's map as it was; a scan that fails later leaves the rows
    // read so far.
    entries->clear();
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW)
    {
        std::string key = SqliteColumnText(rows.get(), 0);
        Value value;
        if (ReadValue(rows.get(), 1, 2, &value))
        {
            entries->emplace(std::move(key), std::move(value));
            continue;
        }
        // Left in the file untouched; the game sees its default until the key is set again.
        Log::Error("preferences database " + file.string() + ": entry '" + key + "' of kind " +
                   std::to_string(sqlite3_column_int64(rows.get(), 1)) +
                   " holds an unreadable value; ignored");
    }
    if (rc != SQLITE_DONE)
    {
        *error = ErrorText(db, "reading entries");
        return false;
    }
    return true;
}

bool PreferencesTable::ReadValue(sqlite3_stmt* row, int kindColumn, int valueColumn, Value* out)
{
    sqlite3_int64 kind = sqlite3_column_int64(row, kindColumn);
    // Taken before the value is read, since SQLite's accessors may convert a value and its
    // reported type is not reliable afterwards.
    int type = sqlite3_column_type(row, valueColumn);
    if (kind == static_cast<int>(Kind::INT))
    {
        sqlite3_int64 v = sqlite3_column_int64(row, valueColumn);
        if (type != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max())
            return false;
        *out = static_cast<int32_t>(v);
        return true;
    }
    if (kind == static_cast<int>(Kind::FLOAT))
    {
        double v = sqlite3_column_double(row, valueColumn);
        // Infinity passes, but a finite 1e39 is refused because it does not fit a float.
        if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || (std::isfinite(v) && std::fabs(v) > FLT_MAX))
            return false;
        *out = static_cast<float>(v);
        return true;
    }
    if (kind == static_cast<int>(Kind::STRING) && (type == SQLITE_TEXT || type == SQLITE_BLOB))
    {
        // The pointer is fetched before the size, as fetching text may convert it and change its
        // length. An empty blob has a null pointer and becomes an empty string.
        const void* bytes = type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(row, valueColumn))
                                : sqlite3_column_blob(row, valueColumn);
        size_t size = static_cast<size_t>(sqlite3_column_bytes(row, valueColumn));
        *out = bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
        return true;
    }
    return false;
}

} // namespace Engine
