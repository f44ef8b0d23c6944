#pragma once
// Makes a file or folder unwritable until scope exit, in one of two ways:
// - MODE_BITS clears its write permission bits, as `chmod a-w` would;
// - SYSTEM_REFUSAL makes the system itself refuse writes from this process: the write bits for
//   an ordinary user, the file system's immutable flag for root, whom permission bits do not
//   stop. Active() is false when the flag cannot be set here; tests then skip.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace Engine::Testing
{

class UnwritablePath
{
public:
    enum class How
    {
        MODE_BITS,
        SYSTEM_REFUSAL,
    };

    UnwritablePath(std::filesystem::path path, How how) : m_path(std::move(path))
    {
        struct stat info
        {
        };
        if (stat(m_path.c_str(), &info) != 0)
            return;
        m_mode = info.st_mode & 07777;
        if (how == How::SYSTEM_REFUSAL && geteuid() == 0)
        {
            m_immutable = SetImmutable(true);
            return;
        }
        m_bitsCleared = chmod(m_path.c_str(), m_mode & ~0222) == 0;
    }
    ~UnwritablePath()
    {
        if (m_immutable)
            SetImmutable(false);
        if (m_bitsCleared)
            chmod(m_path.c_str(), m_mode);
    }
    UnwritablePath(const UnwritablePath&) = delete;
    UnwritablePath& operator=(const UnwritablePath&) = delete;

    bool Active() const { return m_immutable || m_bitsCleared; }

private:
    bool SetImmutable(bool on) const
    {
        int fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    std::filesystem::path m_path;
    mode_t m_mode = 0;
    bool m_immutable = false;
    bool m_bitsCleared = false;
};

} // namespace Engine::Testing
