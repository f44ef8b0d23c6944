#pragma once
// Keeps a second copy of the game off the same data directory: an exclusive advisory lock on
// "<dir>/squad.lock", held while this object lives. The kernel drops the lock when the holder
// exits however it exits, so a crash never leaves a stale lock behind.
//
// When the folder's preferences.db is a symbolic link into another folder, "squad.lock" of the
// folder that really holds the database is locked too: two data folders linking to one database
// (or one linking to another's) cannot both be in use.

#include <filesystem>
#include <memory>
#include <string>

namespace Engine
{

class InstanceLock
{
public:
    static constexpr const char* LOCK_FILE_NAME = "squad.lock";

    // Returns null, with the reason logged and written to *error, when another process holds
    // either lock ("another instance of squad is using <dir or database>") or a lock file
    // cannot be opened.
    static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& dataDir,
                                                 std::string* error = nullptr);

    // True when another holder has the lock of dataDir now. Creates and changes nothing, so
    // tools that only read can ask.
    static bool IsHeld(const std::filesystem::path& dataDir);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    const std::filesystem::path& File() const { return m_file; }

private:
    InstanceLock(std::filesystem::path file, int fd, int databaseFolderFd);

    std::filesystem::path m_file;
    int m_fd = -1;
    // The lock beside a database reached through a link; -1 when the database is in the folder.
    int m_databaseFolderFd = -1;
};

} // namespace Engine
