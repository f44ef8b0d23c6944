/*
 * Serves preferences from a map in memory and writes changes back to an SQLite file. Opening for
 * writing checks permissions, integrity and schema before it loads the rows; a damaged file is
 * moved aside, a fresh one is started and the salvaged entries are put back. Getters look only at
 * the map, while setters and deletions change it and record what is pending, so the file stays
 * behind until Save() writes the pending changes in one transaction. Opening read-only fills the
 * same map through a connection that is closed again at once, and later changes are refused.
 */
#include "platform/prefs/SqlitePreferences.h"

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/PreferencesSalvage.h"
#include "platform/prefs/ReadOnlyDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine
{
namespace
{
using Kind = PreferencesTable::Kind;

// Files SQLite keeps beside the database; a damaged database moves together with them so a
// stale log is never replayed into the fresh file.
constexpr const char* COMPANION_SUFFIXES[] = {"-wal", "-shm", "-journal"};

std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Sixteen characters for a four-digit year, without colons or spaces, so the stamp fits in a
    // file name and names sort by time.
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
    // symlink_status does not follow links, so a dangling link counts as taken too; a rename to
    // that name would replace it.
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
    // The plain name is tried first, then "-2", "-3" and so on. A name is free only when its
    // companion names are free as well, because the companions move along under the same base.
    for (int n = 2; AnyExists(candidate); ++n)
        candidate = WithSuffix(base, '-' + std::to_string(n));
    return candidate;
}

std::vector<std::string> ExistingCompanions(const std::filesystem::path& file)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const char* suffix : COMPANION_SUFFIXES)
    {
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(file, suffix), ec)))
            found.emplace_back(suffix);
    }
    return found;
}

// Checking a damaged file opens it, and opening a WAL database creates an empty log and its
// -shm. Those are ours, not the player's: they go, so the copy kept aside is what was found.
void RemoveCompanionsOfOurOwn(const std::filesystem::path& file, const std::vector<std::string>& found)
{
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"})
    {
        if (std::find(found.begin(), found.end(), suffix) != found.end())
            continue;
        std::filesystem::path companion = WithSuffix(file, suffix);
        std::uintmax_t size = std::filesystem::file_size(companion, ec);
        // A new log that has content is kept, since it may hold changes. The -shm goes whatever
        // its size: it is only an index of the log, which SQLite can rebuild. A missing file sets
        // ec and is skipped.
        if (!ec && (size == 0 || std::string_view(suffix) == "-shm"))
            std::filesystem::remove(companion, ec);
    }
}

std::string ModeText(mode_t mode)
{
    char text[8];
    // The mask drops the file type bits, so a regular file's 0100444 prints as 0444.
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

std::string SalvageReport(const PreferencesSalvage::Result& salvage, const std::filesystem::path& aside)
{
    std::string report =
        "salvaged " + std::to_string(salvage.entries.size()) + " entries from " + aside.string();
    if (!salvage.lost.empty())
    {
        report += "; lost " + std::to_string(salvage.lost.size()) + " entries:";
        for (size_t i = 0; i < salvage.lost.size(); ++i)
            report += (i ? ", '" : " '") + salvage.lost[i].key + "' (" + salvage.lost[i].reason + ")";
    }
    if (salvage.unreadableStretches > 0)
        report += "; " + std::to_string(salvage.unreadableStretches) +
                  " damaged part(s) of the table could not be read, so the entries there are lost "
                  "and their keys unknown";
    return report;
}
} // namespace

void SqlitePreferences::StatementDeleter::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

// m_realFile is computed from m_file, as the parameter has been moved from by then. Members are
// initialized in the order of their declaration, so m_file has to be declared before m_realFile.
SqlitePreferences::SqlitePreferences(std::filesystem::path file, bool readOnly)
    : m_file(std::move(file)), m_realFile(DataDirectory::RealPath(m_file)), m_readOnly(readOnly)
{
}

// Pending changes are not written here; whoever wants them kept calls Save() first.
SqlitePreferences::~SqlitePreferences()
{
    CloseDatabase();
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& dbFile,
                                                           std::string* error, int busyTimeoutMs)
{
    std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(dbFile, false));
    std::string reason;
    // Recorded before SQLite opens anything, because afterwards a companion that was found could
    // not be told from one that the opening created.
    const std::vector<std::string> companionsFound = ExistingCompanions(prefs->m_realFile);
    // The permissions are checked before SQLite touches the file, so one that is marked read-only
    // is never opened for writing.
    Verdict verdict = CheckWritable(prefs->m_realFile, &reason) ? prefs->OpenDatabase(busyTimeoutMs, &reason)
                                                                : Verdict::FAILED;
    // Only damage leads to a replacement. A locked or unwritable file ends in FAILED and stays in
    // place, as its contents may be perfectly good.
    if (verdict == Verdict::DAMAGED)
        verdict = prefs->ReplaceDamagedFile(busyTimeoutMs, companionsFound, &reason);
    if (verdict == Verdict::USABLE)
        return prefs;

    std::string message = "cannot open preferences database " + dbFile.string() + ": " + reason;
    Log::Error(message);
    if (error)
        *error = std::move(message);
    return nullptr;
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::OpenReadOnly(const std::filesystem::path& dbFile,
                                                                   std::string* error)
{
    std::unique_ptr<SqlitePreferences> prefs(new SqlitePreferences(dbFile, true));
    std::string reason;
    // A damaged file is neither replaced nor salvaged on this path; the caller just gets null and
    // the reason.
    Verdict verdict = prefs->LoadReadOnly(&reason);
    if (verdict == Verdict::USABLE)
        return prefs;

    std::string message =
        verdict == Verdict::DAMAGED
            ? "preferences database " + dbFile.string() + " is damaged (" + reason + "); it is left as it is"
            : "cannot read preferences database " + dbFile.string() + ": " + reason;
    Log::Error(message);
    if (error)
        *error = std::move(message);
    return nullptr;
}

// The permission bits count even for a user the system lets write anything: a file the player
// marked read-only is not written, whoever runs the game.
bool SqlitePreferences::CheckWritable(const std::filesystem::path& realFile, std::string* error)
{
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        std::filesystem::path file = WithSuffix(realFile, suffix);
        struct stat info
        {
        };
        if (stat(file.c_str(), &info) != 0)
            continue; // not there yet: created writable
        std::string why = "mode " + ModeText(info.st_mode);
        // 0222 covers the write bits of owner, group and others. Mode 0444 has none of them and is
        // refused with the mode alone as the reason, while 0644 goes on to ask the system about
        // this user.
        if ((info.st_mode & 0222) != 0)
        {
            // AT_EACCESS asks for the effective user, whose rights also decide when the file is
            // opened; plain access() would ask for the real one.
            if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0)
                continue;
            why += std::string(", ") + std::strerror(errno);
        }
        *error = file.string() + " is read-only (" + why + "), so nothing could be saved; make it writable";
        return false;
    }
    return true;
}

PreferencesTable::Verdict SqlitePreferences::OpenDatabase(int busyTimeoutMs, std::string* error)
{
    int rc = sqlite3_open_v2(m_realFile.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open usually still hands back a connection, which holds the message and must be
    // closed. It is null only when SQLite could not allocate it.
    if (rc != SQLITE_OK)
    {
        *error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        CloseDatabase();
        return Verdict::FAILED;
    }
    // SQLite falls back to reading when the system refuses to open the file for writing (an
    // immutable file, a read-only mount).
    if (sqlite3_db_readonly(m_db, "main") == 1)
    {
        *error = m_realFile.string() +
                 " is read-only (the system refuses to open it for writing), so nothing "
                 "could be saved";
        CloseDatabase();
        return Verdict::FAILED;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Set before the first read, so that the checks below also wait for a lock held by another
    // connection instead of failing at once.
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // Until the file has passed its checks, closing must not checkpoint a log into it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The order matters: the schema is trusted only once the pages are sound, the table is created
    // only in an empty file, and rows are loaded last. Each step runs only while the verdict is
    // USABLE, so the first failure decides the result and its message survives.
    Verdict verdict = PreferencesTable::CheckIntegrity(m_db, error);
    bool isEmpty = false;
    if (verdict == Verdict::USABLE)
        verdict = PreferencesTable::CheckSchema(m_db, &isEmpty, error);
    if (verdict == Verdict::USABLE && !(ConfigureAndCreate(isEmpty, error) && PrepareStatements(error)))
        verdict = PreferencesTable::VerdictOfLastError(m_db);
    if (verdict == Verdict::USABLE && !PreferencesTable::LoadEntries(m_db, m_file, &m_values, error))
        verdict = PreferencesTable::VerdictOfLastError(m_db);
    // With the checks passed, closing may fold the log into the file again.
    if (verdict == Verdict::USABLE)
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    else
        CloseDatabase();
    return verdict;
}

// Called at most once per Open(). If the fresh file fails too, its verdict goes back to the caller
// and no second replacement is tried.
PreferencesTable::Verdict
SqlitePreferences::ReplaceDamagedFile(int busyTimeoutMs, const std::vector<std::string>& companionsFound,
                                      std::string* error)
{
    // SQLite must have let go of the files before they are removed or renamed under it.
    CloseDatabase();
    RemoveCompanionsOfOurOwn(m_realFile, companionsFound);
    std::string companions;
    std::string moveError;
    // When the move fails no fresh file is started, so the store does not open beside a stray
    // companion or on top of the damaged data.
    if (!MoveDamagedFileAside(&companions, &moveError))
    {
        *error += "; " + moveError;
        return Verdict::FAILED;
    }
    Log::Error("preferences database " + m_file.string() + " is damaged (" + *error + "); moved it to " +
               m_movedAsideTo.string() + (companions.empty() ? "" : " (with its " + companions + ")") +
               " and started a fresh one");
    // The reason for the damage has been logged above; cleared here, it cannot leak into a message
    // about the fresh file.
    error->clear();
    Verdict verdict = OpenDatabase(busyTimeoutMs, error);
    // Salvage comes after the fresh store is open, because the entries are saved through it. A
    // failed salvage does not change the verdict: the store then simply starts empty.
    if (verdict == Verdict::USABLE)
        RestoreSalvaged();
    return verdict;
}

void SqlitePreferences::RestoreSalvaged()
{
    PreferencesSalvage::Result salvage = PreferencesSalvage::From(m_movedAsideTo);
    if (!salvage.failure.empty())
    {
        Log::Error("preferences database " + m_file.string() + ": nothing could be salvaged from " +
                   m_movedAsideTo.string() + ": " + salvage.failure);
        return;
    }
    const bool allKept = salvage.lost.empty() && salvage.unreadableStretches == 0;
    std::string report =
        "preferences database " + m_file.string() + ": " + SalvageReport(salvage, m_movedAsideTo);
    if (allKept)
        Log::Warning(report);
    else
        Log::Error(report);
    // Going through Assign() marks each entry as pending, so the Save() below writes them all in
    // one transaction.
    for (auto& [key, value] : salvage.entries)
        Assign(key, std::move(value));
    // On failure the entries stay pending for the next save, which Save() has logged.
    Save();
}

PreferencesTable::Verdict SqlitePreferences::LoadReadOnly(std::string* error)
{
    // A running game holds the lock of the folder that really holds its database.
    ReadOnlyDatabase::Writers writers = InstanceLock::IsHeld(m_realFile.parent_path())
                                            ? ReadOnlyDatabase::Writers::MAYBE_LIVE
                                            : ReadOnlyDatabase::Writers::NONE;
    // The connection lives only as long as this call, and any private copy goes with it. The
    // values remain in m_values and do not follow later writes to the file.
    std::unique_ptr<ReadOnlyDatabase> source = ReadOnlyDatabase::Open(m_realFile, writers, error);
    if (!source)
        return Verdict::FAILED;
    sqlite3* db = source->Handle();
    Verdict verdict = PreferencesTable::CheckIntegrity(db, error);
    bool isEmpty = false;
    if (verdict == Verdict::USABLE)
        verdict = PreferencesTable::CheckSchema(db, &isEmpty, error);
    // An empty database is usable but has no table to select from, so loading is skipped and the
    // map stays empty. OpenDatabase() needs no such test because it has created the table by then.
    if (verdict == Verdict::USABLE && !isEmpty &&
        !PreferencesTable::LoadEntries(db, m_file, &m_values, error))
        verdict = PreferencesTable::VerdictOfLastError(db);
    return verdict;
}

bool SqlitePreferences::ConfigureAndCreate(bool createSchema, std::string* error)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) != SQLITE_OK)
    {
        *error = PreferencesTable::ErrorText(m_db, "preparing the journal mode");
        return false;
    }
    Statement journal(raw);
    if (sqlite3_step(journal.get()) != SQLITE_ROW)
    {
        *error = PreferencesTable::ErrorText(m_db, "switching to WAL");
        return false;
    }
    const unsigned char* mode = sqlite3_column_text(journal.get(), 0);
    if (!mode || std::string_view(reinterpret_cast<const char*>(mode)) != "wal")
    {
        // Some file systems cannot share memory for WAL; the rollback journal is still safe.
        Log::Warning("preferences database " + m_file.string() + " keeps journal mode " +
                     (mode ? reinterpret_cast<const char*>(mode) : "?") + " instead of WAL");
    }
    // mode points into this statement's memory, so it is released only after the last use of mode,
    // and before the statements below so that it is not still active while they run.
    journal.reset();

    // In WAL mode FULL syncs the log at each commit, so a finished save survives a power cut. The
    // setting belongs to the connection, not the file, and has to be made at each opening.
    if (!Execute("PRAGMA synchronous=FULL", error))
        return false;
    if (!createSchema)
        return true;
    // Table and version are committed together. A crash between them would otherwise leave a table
    // at version 0, which CheckSchema() judges as damaged.
    std::string createAll = std::string("BEGIN IMMEDIATE; ") + PreferencesTable::CREATE_TABLE_SQL +
                            "; PRAGMA user_version=" + std::to_string(PreferencesTable::SCHEMA_VERSION) +
                            "; COMMIT";
    if (Execute(createAll.c_str(), error))
        return true;
    // Execution stops at the first statement that fails, which may leave the transaction open;
    // autocommit is off exactly then. The null keeps the first error from being overwritten.
    if (!sqlite3_get_autocommit(m_db))
        Execute("ROLLBACK", nullptr);
    return false;
}

// Needs the preferences table to exist, since SQLite resolves table names while preparing. If one
// statement fails, those already prepared are released by CloseDatabase().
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
        // The flag tells SQLite that these statements are kept for long and used many times.
        if (sqlite3_prepare_v3(m_db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK)
        {
            *error = PreferencesTable::ErrorText(m_db, "preparing statements");
            return false;
        }
        entry.statement->reset(raw);
    }
    return true;
}

bool SqlitePreferences::MoveDamagedFileAside(std::string* movedCompanions, std::string* error)
{
    std::filesystem::path aside = FreeAsideName(m_realFile);
    std::error_code ec;
    std::filesystem::rename(m_realFile, aside, ec);
    if (ec)
    {
        *error = "could not move it to " + aside.string() + ": " + ec.message();
        return false;
    }
    // Set at once: the file is aside even if a companion does not follow it.
    m_movedAsideTo = aside;
    for (const char* suffix : COMPANION_SUFFIXES)
    {
        std::filesystem::path companion = WithSuffix(m_realFile, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec)))
            continue;
        // The companion keeps its suffix behind the new base name, so SQLite still pairs the log
        // with its database when the salvage opens it: "p.db-wal" follows "p.db.corrupt-<stamp>"
        // as "p.db.corrupt-<stamp>-wal".
        std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec)
        {
            *error = "moved it to " + aside.string() + " but could not move " + companion.string() +
                     " beside it: " + ec.message();
            return false;
        }
        *movedCompanions += (movedCompanions->empty() ? "" : ", ") + std::string(suffix);
    }
    return true;
}

void SqlitePreferences::CloseDatabase()
{
    // Statements go before the connection, because sqlite3_close_v2 would keep it alive behind the
    // scenes until the last one is finalized. Calling this again does no harm, and the values in
    // memory are untouched.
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

// True for a value of any kind, so a key can exist while a getter for another kind still returns
// its default.
bool SqlitePreferences::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

// Kinds are not converted: after SetFloat("x", 1.0f), GetInt("x", 7) returns 7, just as for a
// missing key.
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

// Returns a copy, which stays valid when the entry is changed or deleted later.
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
    // SQLite stores NaN as NULL, which ReadValue() would refuse at the next load. Infinities are
    // let through and read back.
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
    if (!AllowsChange("is not deleted", key))
        return;
    auto it = m_values.find(key);
    // An unknown key leaves nothing pending, so deleting it does not cause a write.
    if (it == m_values.end())
        return;
    // The key is recorded before the erase, because it->first is destroyed together with the
    // entry.
    m_dirtyKeys.insert(it->first);
    m_values.erase(it);
}

void SqlitePreferences::DeleteAll()
{
    if (!AllowsChange("nothing is deleted"))
        return;
    m_values.clear();
    // Earlier changes are covered by the delete-all. Keys set from now on are recorded anew and
    // written after it, so DeleteAll() followed by SetInt("a", 1) leaves just "a" in the file.
    m_dirtyKeys.clear();
    m_clearAll = true;
}

// The gate that each changing method passes first. The refusal completes a sentence: with a key it
// reads "... is open read-only: 'volume' is not deleted".
bool SqlitePreferences::AllowsChange(std::string_view refusal, std::optional<std::string_view> key) const
{
    if (!m_readOnly)
        return true;
    std::string message = "preferences database " + m_file.string() + " is open read-only: ";
    if (key)
    {
        message += '\'';
        message += *key;
        message += "' ";
    }
    message += refusal;
    Log::Error(message);
    return false;
}

void SqlitePreferences::Assign(std::string_view key, Value value)
{
    if (!AllowsChange("is not changed", key))
        return;
    // Replaces a value of any kind. The old value is not compared, so setting the same value again
    // still makes the key pending.
    auto [it, inserted] = m_values.insert_or_assign(std::string(key), std::move(value));
    m_dirtyKeys.insert(it->first);
}

bool SqlitePreferences::Save()
{
    if (!AllowsChange("nothing is saved"))
        return false;
    // Having nothing to write counts as success and starts no transaction.
    if (!HasPendingChanges())
        return true;
    std::string reason;
    if (!m_db)
    {
        reason = "the database is not open";
    }
    else if (WritePending(&reason))
    {
        // Forgotten only after the commit has succeeded; after a failure the same changes are
        // tried again at the next save.
        m_dirtyKeys.clear();
        m_clearAll = false;
        return true;
    }
    else if (!sqlite3_get_autocommit(m_db))
    {
        // Reached only while a transaction is still open. A failed BEGIN opens none, and SQLite
        // ends some failed transactions itself; a ROLLBACK would then be an error. The null leaves
        // the original reason in place for the log.
        Step(m_rollback.get(), nullptr);
    }
    Log::Error("could not save preferences to " + m_file.string() + ": " + reason + "; " +
               std::to_string(m_dirtyKeys.size()) + (m_clearAll ? " changes and a delete-all" : " changes") +
               " kept for the next save");
    return false;
}

bool SqlitePreferences::WritePending(std::string* error)
{
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through the changes.
    if (!Step(m_begin.get(), error))
        return false;
    // Has to run before the keys are written, or it would wipe them too.
    if (m_clearAll && !Step(m_deleteAll.get(), error))
        return false;
    for (const std::string& key : m_dirtyKeys)
    {
        // Only the key was recorded, so the map decides what to do: a key that is gone is deleted,
        // and one changed several times is written once with its latest value.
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
    // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy. Key and value must stay
    // unchanged until Step() has run the statement and cleared the bindings.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value))
    {
        sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::INT));
        sqlite3_bind_int64(upsert, 3, *i);
    }
    else if (const float* f = std::get_if<float>(&value))
    {
        sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::FLOAT));
        // Widening a float to a double is exact, so the cast in ReadValue() gives back the same
        // float.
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
    // Deleting a key without a row succeeds as well, which happens when a key is set and deleted
    // between two saves.
    return Step(m_delete.get(), error);
}

bool SqlitePreferences::Step(sqlite3_stmt* statement, std::string* error)
{
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    // The message is read before the calls below can replace it.
    if (!ok && error)
        *error = PreferencesTable::ErrorText(m_db, sqlite3_sql(statement));
    sqlite3_reset(statement);
    // A reset alone keeps the bindings. Clearing them drops the pointers to the caller's strings,
    // which may not outlive this call.
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SqlitePreferences::Execute(const char* sql, std::string* error)
{
    char* message = nullptr;
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    // sql may hold several statements, run in turn until one fails. SQLite allocates the message
    // and may leave it null; freeing null is allowed.
    if (rc != SQLITE_OK && error)
        *error = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

} // namespace Engine
