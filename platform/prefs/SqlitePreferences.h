#pragma once
// Preferences kept in one SQLite database file. Every entry is loaded at open and read from
// memory; setters only change memory and mark the key, and Save() writes all marked changes in
// one transaction. A file that is not a usable preferences database is moved aside (never
// deleted, its -wal and -shm with it) and a fresh one is started with every entry that could
// still be read from it, so the game always gets a working store and keeps what survived.
//
// A database reached through a symbolic link is worked on where it really lives: the damaged
// copy is kept beside the real file, where SQLite also keeps its log.
//
// Not thread-safe: one owner thread. The single-instance lock is the caller's (InstanceLock).

#include "platform/prefs/Preferences.h"
#include "platform/prefs/PreferencesTable.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

class SqlitePreferences : public Preferences
{
public:
    static constexpr int DEFAULT_BUSY_TIMEOUT_MS = 2000;

    // Opens (creating if missing) the store in dbFile. Returns null, with the reason logged and
    // written to *error, only when the file cannot be opened at all (missing folder, locked by
    // another program) or cannot be written: a read-only file is refused at once rather than
    // failing every save later. A file with no write permission for anyone counts as read-only
    // even for a user the system would let write it (root). A damaged file is recovered.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& dbFile,
                                                   std::string* error = nullptr,
                                                   int busyTimeoutMs = DEFAULT_BUSY_TIMEOUT_MS);
    // The entries of dbFile as they are, for tools that inspect a player's files: nothing on
    // disk is created, moved or written (see ReadOnlyDatabase), so a read-only folder works.
    // Setters, deletes and Save() are refused with an error. A missing or damaged file is an
    // error (null, reason logged and in *error) and stays as it is.
    static std::unique_ptr<SqlitePreferences> OpenReadOnly(const std::filesystem::path& dbFile,
                                                           std::string* error = nullptr);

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
    bool IsReadOnly() const { return m_readOnly; }
    bool HasPendingChanges() const { return m_clearAll || !m_dirtyKeys.empty(); }

private:
    using Value = PreferencesTable::Value;
    using Verdict = PreferencesTable::Verdict;

    struct StatementDeleter
    {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqlitePreferences(std::filesystem::path file, bool readOnly);

    static bool CheckWritable(const std::filesystem::path& realFile, std::string* error);
    Verdict OpenDatabase(int busyTimeoutMs, std::string* error);
    Verdict ReplaceDamagedFile(int busyTimeoutMs, const std::vector<std::string>& companionsFound,
                               std::string* error);
    Verdict LoadReadOnly(std::string* error);
    bool ConfigureAndCreate(bool createSchema, std::string* error);
    bool PrepareStatements(std::string* error);
    bool MoveDamagedFileAside(std::string* movedCompanions, std::string* error);
    void RestoreSalvaged();
    void CloseDatabase();

    // False, with the refusal (about key, when given) logged, on a store opened read-only.
    bool AllowsChange(std::string_view refusal, std::optional<std::string_view> key = std::nullopt) const;
    void Assign(std::string_view key, Value value);
    bool WritePending(std::string* error);
    bool WriteEntry(const std::string& key, const Value& value, std::string* error);
    bool DeleteEntry(const std::string& key, std::string* error);
    bool Step(sqlite3_stmt* statement, std::string* error);
    bool Execute(const char* sql, std::string* error);

    // As given, for messages; m_realFile is where it really lives, for everything done to it.
    std::filesystem::path m_file;
    std::filesystem::path m_realFile;
    std::filesystem::path m_movedAsideTo;
    bool m_readOnly = false;
    sqlite3* m_db = nullptr;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_upsert;
    Statement m_delete;
    Statement m_deleteAll;

    PreferencesTable::Entries m_values;
    // Keys set or deleted since the last successful save; m_clearAll means every row written
    // before goes first.
    std::set<std::string, std::less<>> m_dirtyKeys;
    bool m_clearAll = false;
};

} // namespace Engine
