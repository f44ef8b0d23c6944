/*
 * Wraps POSIX file calls so that new content appears under the target name as a whole or not at
 * all. Write creates the folder, fills and flushes a temporary file and hands it to
 * GhostStorePlace, which chooses how to move it by whether replacing is allowed. Read takes the
 * size from the open file and insists on getting that many bytes. No state is kept between calls,
 * and Write and Read each close the descriptor they open.
 */
#include "framework/gameplay/Ghosts/GhostFileStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace MWGameplay
{
namespace
{
// Reads errno, so it has to run directly after the call that failed, before another call can
// change it.
std::string GhostStoreErrno(const std::string& what, const std::filesystem::path& file)
{
    return what + " " + file.string() + ": " + std::strerror(errno);
}

bool GhostStoreWriteAll(int fd, std::string_view bytes)
{
    size_t written = 0;
    while (written < bytes.size())
    {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped. An
        // interrupted call is retried, and a result of 0 counts as failure because it could
        // otherwise loop forever.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// Moves the finished temporary file to its name; false with the reason when it cannot.
GhostFileStore::WriteResult GhostStorePlace(const std::filesystem::path& temporary,
                                            const std::filesystem::path& file, bool replaceExisting,
                                            std::string& failure)
{
    if (replaceExisting)
    {
        if (::rename(temporary.c_str(), file.c_str()) == 0)
            return GhostFileStore::WriteResult::WRITTEN;
        failure = GhostStoreErrno("cannot move the new file to", file);
        return GhostFileStore::WriteResult::CANNOT_WRITE;
    }
    // A hard link fails when the name is taken, where a rename would replace that file.
    if (::link(temporary.c_str(), file.c_str()) == 0)
    {
        ::unlink(temporary.c_str());
        return GhostFileStore::WriteResult::WRITTEN;
    }
    if (errno == EEXIST)
    {
        failure = "the file " + file.string() + " exists already";
        return GhostFileStore::WriteResult::CANNOT_CREATE;
    }
    // A file system without hard links: the folder is ours (the data folder's lock), so a name
    // free now stays free until the rename.
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
    {
        failure = "the file " + file.string() + " exists already";
        return GhostFileStore::WriteResult::CANNOT_CREATE;
    }
    if (::rename(temporary.c_str(), file.c_str()) == 0)
        return GhostFileStore::WriteResult::WRITTEN;
    failure = GhostStoreErrno("cannot move the new file to", file);
    return GhostFileStore::WriteResult::CANNOT_WRITE;
}
} // namespace

GhostFileStore::WriteResult GhostFileStore::Write(const std::filesystem::path& file, std::string_view bytes,
                                                  bool replaceExisting, std::string& failure)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
    {
        failure = "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
        return WriteResult::CANNOT_CREATE;
    }
    std::filesystem::path temporary = file;
    temporary += TEMPORARY_SUFFIX;
    // O_TRUNC empties a temporary file left behind by an interrupted write, so its old bytes
    // cannot trail the new ones.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        failure = GhostStoreErrno("cannot create", temporary);
        return WriteResult::CANNOT_CREATE;
    }
    // The flush comes before the move: otherwise a crash could leave the final name on a file
    // whose bytes had not reached the disk.
    const bool written = GhostStoreWriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written)
        failure = GhostStoreErrno("cannot write", temporary);
    // Closed whether or not the write worked, so the descriptor does not leak. The write's reason
    // is stored before this, since close may change errno, and a failing close counts as a failed
    // write.
    const bool closed = ::close(fd) == 0;
    if (written && !closed)
        failure = GhostStoreErrno("cannot close", temporary);
    WriteResult result = written && closed ? GhostStorePlace(temporary, file, replaceExisting, failure)
                                           : WriteResult::CANNOT_WRITE;
    if (result != WriteResult::WRITTEN)
        ::unlink(temporary.c_str());
    return result;
}

std::optional<std::string> GhostFileStore::Read(const std::filesystem::path& file, size_t maxBytes,
                                                std::string& failure)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        failure = GhostStoreErrno("cannot open", file);
        return std::nullopt;
    }
    struct stat info = {};
    std::optional<std::string> bytes;
    // Asking the open descriptor rather than the path means the checks apply to the very file
    // being read, even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        failure = "not a readable file: " + file.string();
    else if (static_cast<uint64_t>(info.st_size) > maxBytes)
        failure = "longer than " + std::to_string(maxBytes) + " bytes: " + file.string();
    else
    {
        // An empty file gives an empty string, not nullopt: the loop is skipped and 0 of 0 bytes
        // counts as complete.
        bytes.emplace(static_cast<size_t>(info.st_size), '\0');
        size_t got = 0;
        ssize_t n = 1;
        while (got < bytes->size() && n > 0)
        {
            n = ::read(fd, bytes->data() + got, bytes->size() - got);
            if (n < 0 && errno == EINTR)
                n = 1;
            else if (n > 0)
                got += static_cast<size_t>(n);
        }
        // Falling short has two causes: n below 0 is a read error, n equal to 0 means the file
        // ended before the size taken above.
        if (got != bytes->size())
        {
            failure =
                n < 0 ? GhostStoreErrno("cannot read", file) : "the file " + file.string() + " ended early";
            bytes.reset();
        }
    }
    ::close(fd);
    return bytes;
}

bool GhostFileStore::IsFile(const std::filesystem::path& file)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

bool GhostFileStore::Remove(const std::filesystem::path& file, std::string& failure)
{
    std::error_code ec;
    // remove returns false without an error when the file was not there, and that counts as
    // success.
    if (std::filesystem::remove(file, ec) || !ec)
        return true;
    failure = "cannot remove " + file.string() + ": " + ec.message();
    return false;
}

} // namespace MWGameplay
