#pragma once
// Preferences kept in one SQLite database file. Every entry is loaded at open and read from
// memory; setters only change memory and mark the key, and Save() writes all marked changes in
// one transaction. A file that is not a usable preferences database is moved aside (never
// deleted) and a fresh one is started, so the game always gets a working store.
//
// Not thread-safe: one owner thread. The single-instance lock is the caller's (InstanceLock).

#include "platform/prefs/Preferences.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

class SqlitePreferences : public Preferences
{
public:
    static constexpr int DEFAULT_BUSY_TIMEOUT_MS = 2000;

    // Opens (creating if missing) the store in dbFile. Returns null, with the reason logged and
    // written to *error, only when the file cannot be opened at all (missing folder, no
    // permission, locked by another program); a damaged file is recovered instead.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& dbFile,
                                                   std::string* error = nullptr,
                                                   int busyTimeoutMs = DEFAULT_BUSY_TIMEOUT_MS);

    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int32_t value) override;
    // A NaN cannot be stored; it is refused with an error and the key keeps its value.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    // True when the file found at open was damaged and was moved to MovedAsideTo().
    bool WasRecovered() const { return !m_movedAsideTo.empty(); }
    const std::filesystem::path& MovedAsideTo() const { return m_movedAsideTo; }
    const std::filesystem::path& File() const { return m_file; }
    bool HasPendingChanges() const { return m_clearAll || !m_dirtyKeys.empty(); }

private:
    using Value = std::variant<int32_t, float, std::string>;

    struct StatementDeleter
    {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    enum class OpenOutcome
    {
        OPENED,
        DAMAGED,
        FAILED,
    };

    explicit SqlitePreferences(std::filesystem::path file);

    OpenOutcome OpenDatabase(int busyTimeoutMs, std::string* error);
    OpenOutcome CheckIntegrity(std::string* error);
    OpenOutcome CheckSchema(bool* isEmpty, std::string* error);
    bool ConfigureAndCreate(bool createSchema, std::string* error);
    bool PrepareStatements(std::string* error);
    bool LoadEntries(std::string* error);
    bool MoveDamagedFileAside(std::string* error);
    void CloseDatabase();

    void Assign(std::string_view key, Value value);
    bool WritePending(std::string* error);
    bool WriteEntry(const std::string& key, const Value& value, std::string* error);
    bool DeleteEntry(const std::string& key, std::string* error);
    bool Step(sqlite3_stmt* statement, std::string* error);
    bool Execute(const char* sql, std::string* error);
    std::string DatabaseError(std::string_view doing) const;

    std::filesystem::path m_file;
    std::filesystem::path m_movedAsideTo;
    sqlite3* m_db = nullptr;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_upsert;
    Statement m_delete;
    Statement m_deleteAll;

    std::map<std::string, Value, std::less<>> m_values;
    // Keys set or deleted since the last successful save; m_clearAll means every row written
    // before goes first.
    std::set<std::string, std::less<>> m_dirtyKeys;
    bool m_clearAll = false;
};

} // namespace Engine
