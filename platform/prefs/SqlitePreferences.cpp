#include "platform/prefs/SqlitePreferences.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace Engine
{
namespace
{
// Bumped when the table changes; a file with another version is not read as ours.
constexpr int SCHEMA_VERSION = 1;

enum class Kind : int
{
    INT = 0,
    FLOAT = 1,
    STRING = 2,
};

constexpr const char* CREATE_TABLE_SQL = "CREATE TABLE IF NOT EXISTS preferences ("
                                         "key TEXT PRIMARY KEY NOT NULL, "
                                         "kind INTEGER NOT NULL, "
                                         "value) WITHOUT ROWID";

// Files SQLite keeps beside the database; a damaged database moves together with them so a
// stale log is never replayed into the fresh file.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int resultCode)
{
    int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool AnyExists(const std::filesystem::path& base)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(base, ec)))
        return true;
    for (const char* suffix : COMPANION_SUFFIXES)
    {
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(base, suffix), ec)))
            return true;
    }
    return false;
}

// "<file>.corrupt-<UTC stamp>", with a counter when a file of that name is already there.
std::filesystem::path FreeAsideName(const std::filesystem::path& file)
{
    std::string suffix = ".corrupt-";
    suffix += UtcStamp();
    std::filesystem::path base = WithSuffix(file, suffix);
    std::filesystem::path candidate = base;
    for (int n = 2; AnyExists(candidate); ++n)
        candidate = WithSuffix(base, '-' + std::to_string(n));
    return candidate;
}

// Reads one row's value as the kind it claims; false when the stored value does not fit it.
bool ReadValue(sqlite3_stmt* row, int kindColumn, int valueColumn,
               std::variant<int32_t, float, std::string>* out)
{
    sqlite3_int64 kind = sqlite3_column_int64(row, kindColumn);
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
        if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || (std::isfinite(v) && std::fabs(v) > FLT_MAX))
            return false;
        *out = static_cast<float>(v);
        return true;
    }
    if (kind == static_cast<int>(Kind::STRING) && (type == SQLITE_TEXT || type == SQLITE_BLOB))
    {
        const void* bytes = type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(row, valueColumn))
                                : sqlite3_column_blob(row, valueColumn);
        size_t size = static_cast<size_t>(sqlite3_column_bytes(row, valueColumn));
        *out = bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
        return true;
    }
    return false;
}
} // namespace

void SqlitePreferences::StatementDeleter::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

SqlitePreferences::SqlitePreferences(std::filesystem::path file) : m_file(std::move(file)) {}

SqlitePreferences::~SqlitePreferences()
{
    CloseDatabase();
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& dbFile,
                                                           std::string* error, int busyTimeoutMs)
{
    std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(dbFile));
    std::string reason;
    OpenOutcome outcome = prefs->OpenDatabase(busyTimeoutMs, &reason);
    if (outcome == OpenOutcome::DAMAGED)
    {
        prefs->CloseDatabase();
        std::string moveError;
        if (!prefs->MoveDamagedFileAside(&moveError))
        {
            reason += "; " + moveError;
        }
        else
        {
            Log::Error("preferences database " + dbFile.string() + " is damaged (" + reason +
                       "); moved it to " + prefs->m_movedAsideTo.string() + " and started a fresh one");
            reason.clear();
            outcome = prefs->OpenDatabase(busyTimeoutMs, &reason);
        }
    }
    if (outcome == OpenOutcome::OPENED)
        return prefs;

    std::string message = "cannot open preferences database " + dbFile.string() + ": " + reason;
    Log::Error(message);
    if (error)
        *error = std::move(message);
    return nullptr;
}

SqlitePreferences::OpenOutcome SqlitePreferences::OpenDatabase(int busyTimeoutMs, std::string* error)
{
    int rc = sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
    {
        *error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        CloseDatabase();
        return OpenOutcome::FAILED;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // Until the file has passed its checks, closing must not checkpoint a log into it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    OpenOutcome outcome = CheckIntegrity(error);
    bool isEmpty = false;
    if (outcome == OpenOutcome::OPENED)
        outcome = CheckSchema(&isEmpty, error);
    if (outcome == OpenOutcome::OPENED && !(ConfigureAndCreate(isEmpty, error) && PrepareStatements(error)))
        outcome = IsDamage(sqlite3_extended_errcode(m_db)) ? OpenOutcome::DAMAGED : OpenOutcome::FAILED;
    if (outcome == OpenOutcome::OPENED && !LoadEntries(error))
        outcome = IsDamage(sqlite3_extended_errcode(m_db)) ? OpenOutcome::DAMAGED : OpenOutcome::FAILED;
    if (outcome == OpenOutcome::OPENED)
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    else
        CloseDatabase();
    return outcome;
}

SqlitePreferences::OpenOutcome SqlitePreferences::CheckIntegrity(std::string* error)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW)
    {
        *error = DatabaseError("checking integrity");
        return IsDamage(rc) ? OpenOutcome::DAMAGED : OpenOutcome::FAILED;
    }
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    std::string first = verdict ? reinterpret_cast<const char*>(verdict) : "";
    if (first == "ok" && sqlite3_step(check.get()) == SQLITE_DONE)
        return OpenOutcome::OPENED;
    *error = "integrity check failed: " + first;
    return OpenOutcome::DAMAGED;
}

SqlitePreferences::OpenOutcome SqlitePreferences::CheckSchema(bool* isEmpty, std::string* error)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(m_db,
                                "SELECT (SELECT count(*) FROM sqlite_schema), "
                                "(SELECT group_concat(name || ':' || type || ':' || pk, ',') "
                                "FROM pragma_table_info('preferences')), "
                                "(SELECT user_version FROM pragma_user_version)",
                                -1, &raw, nullptr);
    Statement query(raw);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW)
    {
        *error = DatabaseError("reading the schema");
        return IsDamage(rc) ? OpenOutcome::DAMAGED : OpenOutcome::FAILED;
    }
    sqlite3_int64 objectCount = sqlite3_column_int64(query.get(), 0);
    const unsigned char* columnsText = sqlite3_column_text(query.get(), 1);
    std::string columns = columnsText ? reinterpret_cast<const char*>(columnsText) : "";
    sqlite3_int64 version = sqlite3_column_int64(query.get(), 2);

    *isEmpty = objectCount == 0;
    if (*isEmpty)
        return OpenOutcome::OPENED;
    if (columns != "key:TEXT:1,kind:INTEGER:0,value::0")
    {
        *error = columns.empty() ? "wrong schema: no preferences table" : "wrong schema: columns " + columns;
        return OpenOutcome::DAMAGED;
    }
    if (version != SCHEMA_VERSION)
    {
        *error = "wrong schema: version " + std::to_string(version) + ", expected " +
                 std::to_string(SCHEMA_VERSION);
        return OpenOutcome::DAMAGED;
    }
    return OpenOutcome::OPENED;
}

bool SqlitePreferences::ConfigureAndCreate(bool createSchema, std::string* error)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) != SQLITE_OK)
    {
        *error = DatabaseError("preparing the journal mode");
        return false;
    }
    Statement journal(raw);
    if (sqlite3_step(journal.get()) != SQLITE_ROW)
    {
        *error = DatabaseError("switching to WAL");
        return false;
    }
    const unsigned char* mode = sqlite3_column_text(journal.get(), 0);
    if (!mode || std::string_view(reinterpret_cast<const char*>(mode)) != "wal")
    {
        // Some file systems cannot share memory for WAL; the rollback journal is still safe.
        Log::Warning("preferences database " + m_file.string() + " keeps journal mode " +
                     (mode ? reinterpret_cast<const char*>(mode) : "?") + " instead of WAL");
    }
    journal.reset();

    if (!Execute("PRAGMA synchronous=FULL", error))
        return false;
    if (!createSchema)
        return true;
    std::string createAll = std::string("BEGIN IMMEDIATE; ") + CREATE_TABLE_SQL +
                            "; PRAGMA user_version=" + std::to_string(SCHEMA_VERSION) + "; COMMIT";
    if (Execute(createAll.c_str(), error))
        return true;
    if (!sqlite3_get_autocommit(m_db))
        Execute("ROLLBACK", nullptr);
    return false;
}

bool SqlitePreferences::PrepareStatements(std::string* error)
{
    struct Entry
    {
        Statement* statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_upsert, "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&m_delete, "DELETE FROM preferences WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM preferences"},
    };
    for (const Entry& entry : entries)
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(m_db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        {
            *error = DatabaseError("preparing statements");
            return false;
        }
        entry.statement->reset(raw);
    }
    return true;
}

bool SqlitePreferences::LoadEntries(std::string* error)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM preferences", -1, &raw, nullptr) != SQLITE_OK)
    {
        *error = DatabaseError("reading entries");
        return false;
    }
    Statement rows(raw);
    m_values.clear();
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW)
    {
        const unsigned char* keyText = sqlite3_column_text(rows.get(), 0);
        std::string key = keyText ? std::string(reinterpret_cast<const char*>(keyText),
                                                static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)))
                                  : std::string();
        Value value;
        if (ReadValue(rows.get(), 1, 2, &value))
        {
            m_values.emplace(std::move(key), std::move(value));
            continue;
        }
        // Left in the file untouched; the game sees its default until the key is set again.
        Log::Error("preferences database " + m_file.string() + ": entry '" + key + "' of kind " +
                   std::to_string(sqlite3_column_int64(rows.get(), 1)) +
                   " holds an unreadable value; ignored");
    }
    if (rc != SQLITE_DONE)
    {
        *error = DatabaseError("reading entries");
        return false;
    }
    return true;
}

bool SqlitePreferences::MoveDamagedFileAside(std::string* error)
{
    std::filesystem::path aside = FreeAsideName(m_file);
    std::error_code ec;
    std::filesystem::rename(m_file, aside, ec);
    if (ec)
    {
        *error = "could not move it to " + aside.string() + ": " + ec.message();
        return false;
    }
    for (const char* suffix : COMPANION_SUFFIXES)
    {
        std::filesystem::path companion = WithSuffix(m_file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec)))
            continue;
        std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec)
        {
            *error = "could not move " + companion.string() + " aside: " + ec.message();
            return false;
        }
    }
    m_movedAsideTo = aside;
    return true;
}

void SqlitePreferences::CloseDatabase()
{
    m_begin.reset();
    m_commit.reset();
    m_rollback.reset();
    m_upsert.reset();
    m_delete.reset();
    m_deleteAll.reset();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool SqlitePreferences::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

int32_t SqlitePreferences::GetInt(std::string_view key, int32_t defaultValue) const
{
    auto it = m_values.find(key);
    const int32_t* v = it == m_values.end() ? nullptr : std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const
{
    auto it = m_values.find(key);
    const float* v = it == m_values.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto it = m_values.find(key);
    const std::string* v = it == m_values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value)
{
    Assign(key, Value(value));
}

void SqlitePreferences::SetFloat(std::string_view key, float value)
{
    if (std::isnan(value))
    {
        Log::Error("preferences: refused NaN for key '" + std::string(key) + "'");
        return;
    }
    Assign(key, Value(value));
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value)
{
    Assign(key, Value(std::string(value)));
}

void SqlitePreferences::DeleteKey(std::string_view key)
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return;
    m_dirtyKeys.insert(it->first);
    m_values.erase(it);
}

void SqlitePreferences::DeleteAll()
{
    m_values.clear();
    m_dirtyKeys.clear();
    m_clearAll = true;
}

void SqlitePreferences::Assign(std::string_view key, Value value)
{
    auto [it, inserted] = m_values.insert_or_assign(std::string(key), std::move(value));
    m_dirtyKeys.insert(it->first);
}

bool SqlitePreferences::Save()
{
    if (!HasPendingChanges())
        return true;
    std::string reason;
    if (!m_db)
    {
        reason = "the database is not open";
    }
    else if (WritePending(&reason))
    {
        m_dirtyKeys.clear();
        m_clearAll = false;
        return true;
    }
    else if (!sqlite3_get_autocommit(m_db))
    {
        Step(m_rollback.get(), nullptr);
    }
    Log::Error("could not save preferences to " + m_file.string() + ": " + reason + "; " +
               std::to_string(m_dirtyKeys.size()) + (m_clearAll ? " changes and a delete-all" : " changes") +
               " kept for the next save");
    return false;
}

bool SqlitePreferences::WritePending(std::string* error)
{
    if (!Step(m_begin.get(), error))
        return false;
    if (m_clearAll && !Step(m_deleteAll.get(), error))
        return false;
    for (const std::string& key : m_dirtyKeys)
    {
        auto it = m_values.find(key);
        bool written = it == m_values.end() ? DeleteEntry(key, error) : WriteEntry(key, it->second, error);
        if (!written)
            return false;
    }
    return Step(m_commit.get(), error);
}

bool SqlitePreferences::WriteEntry(const std::string& key, const Value& value, std::string* error)
{
    sqlite3_stmt* upsert = m_upsert.get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value))
    {
        sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::INT));
        sqlite3_bind_int64(upsert, 3, *i);
    }
    else if (const float* f = std::get_if<float>(&value))
    {
        sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::FLOAT));
        sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    }
    else
    {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::STRING));
        sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return Step(upsert, error);
}

bool SqlitePreferences::DeleteEntry(const std::string& key, std::string* error)
{
    sqlite3_bind_text(m_delete.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(m_delete.get(), error);
}

bool SqlitePreferences::Step(sqlite3_stmt* statement, std::string* error)
{
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok && error)
        *error = DatabaseError(sqlite3_sql(statement));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SqlitePreferences::Execute(const char* sql, std::string* error)
{
    char* message = nullptr;
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error)
        *error = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

std::string SqlitePreferences::DatabaseError(std::string_view doing) const
{
    return std::string(doing) + ": " + sqlite3_errmsg(m_db) + " (code " +
           std::to_string(sqlite3_extended_errcode(m_db)) + ")";
}

} // namespace Engine
