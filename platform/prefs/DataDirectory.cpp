/*
 * Picks the per-user data folder, makes sure it can be used, and follows file links to their real
 * place. Open() takes its path from Resolve(), creates what is missing, checks access and only
 * then builds the object. Each failure in Open() goes through Fail(), which logs it and hands the
 * reason to the caller. RealPath() stands apart from that chain and needs no DataDirectory object.
 */
#include "platform/prefs/DataDirectory.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{
namespace
{
std::filesystem::path AbsoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

bool IsDirectory(const std::filesystem::path& path)
{
    // stat follows links, so a link to a folder counts as a folder.
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir -p with mode 0700 for every folder it creates; folders already there are left as
// they are. Returns 0 or the errno of the step that failed, with *failedAt naming the folder.
int CreateDirectories(const std::filesystem::path& dir, std::filesystem::path* failedAt)
{
    std::filesystem::path partial;
    for (const std::filesystem::path& part : dir)
    {
        partial /= part;
        // The root cannot be created, and a trailing slash yields an empty last part:
        // "/data/squad/" gives "/", "data", "squad" and "".
        if (part.empty() || part == partial.root_path())
            continue;
        // Trying mkdir first, rather than looking first, means a folder made by another process in
        // between still passes as EEXIST.
        if (mkdir(partial.c_str(), 0700) == 0 || (errno == EEXIST && IsDirectory(partial)))
            continue;
        *failedAt = partial;
        return errno;
    }
    return 0;
}

// Enough for any sane chain; a loop of links ends here instead of running forever.
constexpr int MAX_LINK_HOPS = 40;

std::optional<DataDirectory> Fail(std::string message, std::string* error)
{
    Log::Error(message);
    if (error)
        *error = std::move(message);
    return std::nullopt;
}
} // namespace

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& overrideDir, std::string* error)
{
    if (!overrideDir.empty())
    {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(overrideDir, ec);
        // Without a working absolute form the path is kept as given. Normalizing works on the text
        // alone: "/data/x/../squad" becomes "/data/squad".
        return (ec ? overrideDir : absolute).lexically_normal();
    }
    if (std::filesystem::path xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty())
        return (xdg / APP_FOLDER).lexically_normal();
    if (std::filesystem::path home = AbsoluteEnv("HOME"); !home.empty())
        return (home / ".local" / "share" / APP_FOLDER).lexically_normal();
    if (error)
        *error =
            "no data directory: neither XDG_DATA_HOME nor HOME is set to an absolute path; use --data-dir";
    return {};
}

std::optional<DataDirectory> DataDirectory::Open(const std::filesystem::path& overrideDir, std::string* error)
{
    std::string reason;
    std::filesystem::path dir = Resolve(overrideDir, &reason);
    if (dir.empty())
        return Fail(reason, error);

    std::filesystem::path failedAt;
    if (int code = CreateDirectories(dir, &failedAt); code != 0)
    {
        // EEXIST arrives here when something other than a folder holds the name; strerror's text
        // would not say so.
        std::string why = code == EEXIST ? failedAt.string() + " exists and is not a directory"
                                         : failedAt.string() + ": " + std::strerror(code);
        return Fail("cannot create data directory " + dir.string() + ": " + why, error);
    }
    // A folder that already existed keeps its own mode, so creation succeeding does not prove
    // access. X is needed to reach files inside.
    if (access(dir.c_str(), R_OK | W_OK | X_OK) != 0)
        return Fail("data directory " + dir.string() + " is not writable: " + std::strerror(errno), error);
    return DataDirectory(dir);
}

std::filesystem::path DataDirectory::RealPath(const std::filesystem::path& file)
{
    std::error_code ec;
    std::filesystem::path current = std::filesystem::absolute(file, ec);
    if (ec)
        current = file;
    // A target that does not exist is not a symlink, so the loop ends there and keeps its name.
    for (int hop = 0; hop < MAX_LINK_HOPS && std::filesystem::is_symlink(current, ec); ++hop)
    {
        std::filesystem::path target = std::filesystem::read_symlink(current, ec);
        if (ec)
            break;
        // A relative target counts from the link's own folder: "/data/a.db" linking to
        // "../shared/b.db" gives "/data/../shared/b.db", and the ".." is resolved below.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    std::filesystem::path folder = std::filesystem::weakly_canonical(current.parent_path(), ec);
    return (ec ? current.parent_path().lexically_normal() : folder) / current.filename();
}

} // namespace Engine
