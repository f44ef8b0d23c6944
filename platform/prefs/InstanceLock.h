#pragma once
// Keeps a second copy of the game off the same data directory: an exclusive advisory lock on
// "<dir>/squad.lock", held while this object lives. The kernel drops the lock when the holder
// exits however it exits, so a crash never leaves a stale lock behind.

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
    // the lock ("another instance of squad is using <dir>") or the lock file cannot be opened.
    static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& dataDir,
                                                 std::string* error = nullptr);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    const std::filesystem::path& File() const { return m_file; }

private:
    InstanceLock(std::filesystem::path file, int fd);

    std::filesystem::path m_file;
    int m_fd = -1;
};

} // namespace Engine
