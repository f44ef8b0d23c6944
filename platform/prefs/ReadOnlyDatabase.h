#pragma once
// A connection that reads an SQLite file and changes nothing on disk: no file is created,
// moved or written beside it, so it works on a read-only folder and never disturbs a player's
// files. A plain read-only connection would not do: on a WAL database it creates the -wal and
// -shm files it finds missing, leaves them behind, and rewrites the -shm it finds.
//
// - A writer may be live and its log and -shm are there: read through them, the -shm opened
//   read-only, which sees the writer's commits as they come. This needs the -shm a live writer
//   keeps current; a stale one left by a crash makes SQLite retry for seconds and give up.
// - Otherwise, no write-ahead log with content: the file alone holds every committed change and
//   is read as immutable (no locks, no companions).
// - Otherwise (a log left by a crash, a copy kept aside, a hot rollback journal): the file and
//   its log or journal are copied into a private temporary folder and read there. The copy goes
//   with the connection.

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace Engine
{

class ReadOnlyDatabase
{
public:
    enum class Writers
    {
        NONE,       // nothing writes the file while it is read
        MAYBE_LIVE, // a program may be writing it now
    };

    // Returns null, with the reason in *error, when the file is missing or cannot be read. A
    // damaged file opens: its damage shows in the first query that meets it.
    static std::unique_ptr<ReadOnlyDatabase> Open(const std::filesystem::path& file, Writers writers,
                                                  std::string* error);

    ~ReadOnlyDatabase();
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    sqlite3* Handle() const { return m_db; }

private:
    ReadOnlyDatabase() = default;

    bool Connect(const std::filesystem::path& file, const char* query, int openFlags, std::string* error);
    bool ConnectToPrivateCopy(const std::filesystem::path& file, std::string* error);
    void Disconnect();
    void RemovePrivateCopy();

    sqlite3* m_db = nullptr;
    std::filesystem::path m_privateCopyDir;
};

} // namespace Engine
