#include "platform/prefs/InstanceLock.h"

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine
{
namespace
{
std::unique_ptr<InstanceLock> NoLock(std::string message, std::string* error)
{
    Log::Error(message);
    if (error)
        *error = std::move(message);
    return nullptr;
}

// flock without waiting (LOCK_NB added), retried when a signal interrupts it.
int LockNow(int fd, int operation)
{
    int rc;
    do
        rc = flock(fd, operation | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// The holder's process id, written for whoever has to find it; best effort only.
void RecordHolder(int fd)
{
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0)
    {
        ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
}

// " (process N)" from the lock file when the holder wrote its id there, else nothing.
std::string HolderNote(int fd)
{
    char text[24] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
    return pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string();
}

// Opens and locks `file`; the descriptor, or -1 with the reason in *error. `inUse` names what
// the lock guards, for the message when another process holds it.
int LockFile(const std::filesystem::path& file, const std::string& inUse, std::string* error)
{
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        *error = "cannot open lock file " + file.string() + ": " + std::strerror(errno);
        return -1;
    }
    if (LockNow(fd, LOCK_EX) != 0)
    {
        int lockErrno = errno;
        std::string holder = lockErrno == EWOULDBLOCK ? HolderNote(fd) : std::string();
        close(fd);
        *error = lockErrno == EWOULDBLOCK ? "another instance of squad is using " + inUse + holder
                                          : "cannot lock " + file.string() + ": " + std::strerror(lockErrno);
        return -1;
    }
    RecordHolder(fd);
    return fd;
}

// The folder that really holds the data folder's database, when that is another folder.
std::filesystem::path LinkedDatabaseFolder(const std::filesystem::path& dataDir,
                                           std::filesystem::path* database)
{
    *database = DataDirectory::RealPath(dataDir / DataDirectory::PREFERENCES_FILE_NAME);
    std::error_code ec;
    bool same = std::filesystem::equivalent(database->parent_path(), dataDir, ec);
    // A folder that does not exist holds no database to guard; opening it fails on its own.
    return ec || same ? std::filesystem::path() : database->parent_path();
}
} // namespace

InstanceLock::InstanceLock(std::filesystem::path file, int fd, int databaseFolderFd)
    : m_file(std::move(file)), m_fd(fd), m_databaseFolderFd(databaseFolderFd)
{
}

InstanceLock::~InstanceLock()
{
    if (m_databaseFolderFd >= 0)
        close(m_databaseFolderFd);
    if (m_fd >= 0)
        close(m_fd);
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dataDir, std::string* error)
{
    std::filesystem::path file = dataDir / LOCK_FILE_NAME;
    std::string reason;
    int fd = LockFile(file, dataDir.string(), &reason);
    if (fd < 0)
        return NoLock(reason, error);
    std::filesystem::path database;
    std::filesystem::path databaseFolder = LinkedDatabaseFolder(dataDir, &database);
    int databaseFolderFd = -1;
    if (!databaseFolder.empty())
    {
        databaseFolderFd = LockFile(databaseFolder / LOCK_FILE_NAME, database.string(), &reason);
        if (databaseFolderFd < 0)
        {
            close(fd);
            return NoLock(reason, error);
        }
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(std::move(file), fd, databaseFolderFd));
}

bool InstanceLock::IsHeld(const std::filesystem::path& dataDir)
{
    int fd = open((dataDir / LOCK_FILE_NAME).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = LockNow(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
    close(fd); // drops the shared lock, if it was taken
    return held;
}

} // namespace Engine
