#include "platform/prefs/ReadOnlyDatabase.h"

#include "platform/prefs/PreferencesTable.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Engine
{
namespace
{
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix)
{
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool HasContent(const std::filesystem::path& file)
{
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    return !ec && size > 0;
}

// "file:<path>?<query>" with every byte of the path that a URI could misread percent-encoded.
std::string FileUri(const std::filesystem::path& file, const char* query)
{
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    std::string uri = "file:";
    for (unsigned char c : (ec ? file : absolute).string())
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::strchr("/-._~", c))
        {
            uri += static_cast<char>(c);
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        uri += escaped;
    }
    uri += '?';
    uri += query;
    return uri;
}

// Changes that are committed but not yet in the file itself sit in the log or, after a crash
// in rollback mode, in a hot journal that still has to be rolled back.
enum class Route
{
    FILE_ONLY,
    SHARED_LOG,
    PRIVATE_COPY,
};

Route RouteFor(const std::filesystem::path& file, ReadOnlyDatabase::Writers writers)
{
    std::error_code ec;
    if (HasContent(WithSuffix(file, "-journal")))
        return Route::PRIVATE_COPY;
    // A live writer keeps its log and -shm open, even while the log is empty; reading through
    // them keeps a checkpoint it runs meanwhile from tearing the read.
    bool logThere = std::filesystem::exists(WithSuffix(file, "-wal"), ec);
    bool shmThere = std::filesystem::exists(WithSuffix(file, "-shm"), ec);
    if (writers == ReadOnlyDatabase::Writers::MAYBE_LIVE && logThere && shmThere)
        return Route::SHARED_LOG;
    return HasContent(WithSuffix(file, "-wal")) ? Route::PRIVATE_COPY : Route::FILE_ONLY;
}
} // namespace

std::unique_ptr<ReadOnlyDatabase> ReadOnlyDatabase::Open(const std::filesystem::path& file, Writers writers,
                                                         std::string* error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
    {
        *error = file.string() + " does not exist or is not a file";
        return nullptr;
    }
    std::unique_ptr<ReadOnlyDatabase> db(new ReadOnlyDatabase());
    bool connected = false;
    switch (RouteFor(file, writers))
    {
    case Route::FILE_ONLY:
        connected = db->Connect(file, "immutable=1", SQLITE_OPEN_READONLY, error);
        break;
    case Route::SHARED_LOG:
        connected = db->Connect(file, "mode=ro&readonly_shm=1", SQLITE_OPEN_READONLY, error) ||
                    db->ConnectToPrivateCopy(file, error);
        break;
    case Route::PRIVATE_COPY:
        connected = db->ConnectToPrivateCopy(file, error);
        break;
    }
    return connected ? std::move(db) : nullptr;
}

ReadOnlyDatabase::~ReadOnlyDatabase()
{
    Disconnect();
    RemovePrivateCopy();
}

bool ReadOnlyDatabase::Connect(const std::filesystem::path& file, const char* query, int openFlags,
                               std::string* error)
{
    int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &m_db, openFlags | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
    {
        sqlite3_extended_result_codes(m_db, 1);
        // Closing must never try to fold the log into the file.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Opening is lazy: the first read shows whether the file can be reached at all.
        rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK || PreferencesTable::IsDamage(rc))
        return true;
    *error = "cannot read " + file.string() + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    Disconnect();
    return false;
}

bool ReadOnlyDatabase::ConnectToPrivateCopy(const std::filesystem::path& file, std::string* error)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "squad-read-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
    {
        *error = "cannot make a temporary folder to read " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    m_privateCopyDir = pattern;
    const std::filesystem::path copy = m_privateCopyDir / "copy.db";
    std::error_code ec;
    std::filesystem::copy_file(file, copy, ec);
    for (const char* suffix : {"-wal", "-journal"})
    {
        if (!ec && HasContent(WithSuffix(file, suffix)))
            std::filesystem::copy_file(WithSuffix(file, suffix), WithSuffix(copy, suffix), ec);
    }
    if (ec)
        *error = "cannot copy " + file.string() + " to read it: " + ec.message();
    // The copy is ours: reading it may roll back its journal or rebuild its -shm.
    if (!ec && Connect(copy, "mode=rw", SQLITE_OPEN_READWRITE, error))
        return true;
    RemovePrivateCopy();
    return false;
}

void ReadOnlyDatabase::Disconnect()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void ReadOnlyDatabase::RemovePrivateCopy()
{
    std::error_code ec;
    if (!m_privateCopyDir.empty())
        std::filesystem::remove_all(m_privateCopyDir, ec);
    m_privateCopyDir.clear();
}

} // namespace Engine
