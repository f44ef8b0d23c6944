#include "platform/prefs/InstanceLock.h"

#include "platform/core/Log.h"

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
std::unique_ptr<InstanceLock> Fail(std::string message, std::string* error)
{
    Log::Error(message);
    if (error)
        *error = std::move(message);
    return nullptr;
}

int LockExclusive(int fd)
{
    int rc;
    do
        rc = flock(fd, LOCK_EX | LOCK_NB);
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
} // namespace

InstanceLock::InstanceLock(std::filesystem::path file, int fd) : m_file(std::move(file)), m_fd(fd) {}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dataDir, std::string* error)
{
    std::filesystem::path file = dataDir / LOCK_FILE_NAME;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail("cannot open lock file " + file.string() + ": " + std::strerror(errno), error);
    if (LockExclusive(fd) != 0)
    {
        int lockErrno = errno;
        std::string holder = lockErrno == EWOULDBLOCK ? HolderNote(fd) : std::string();
        close(fd);
        if (lockErrno == EWOULDBLOCK)
            return Fail("another instance of squad is using " + dataDir.string() + holder, error);
        return Fail("cannot lock " + file.string() + ": " + std::strerror(lockErrno), error);
    }
    RecordHolder(fd);
    return std::unique_ptr<InstanceLock>(new InstanceLock(std::move(file), fd));
}

} // namespace Engine
