#pragma once
// The ghost folder's file operations, each reporting what failed instead of throwing.
//
// Write: the bytes go to a temporary file beside the target ("<name>.tmp"), are flushed to disk,
// and the file is then moved into place: renamed over an existing file when replacing, linked
// under the new name otherwise, so that a file that appeared meanwhile is never replaced. On any
// failure the temporary file is removed and the target is as it was.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace MWGameplay
{

class GhostFileStore
{
public:
    enum class WriteResult : int32_t
    {
        WRITTEN = 0,
        CANNOT_CREATE = 1, // the folder or the file could not be made, or the name is taken
        CANNOT_WRITE = 2,  // writing, flushing or moving the file failed
    };

    static constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

    static WriteResult Write(const std::filesystem::path& file, std::string_view bytes, bool replaceExisting,
                             std::string& failure);
    // The file's bytes; nullopt (with the reason in failure) when it cannot be read or is longer
    // than maxBytes.
    static std::optional<std::string> Read(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& failure);
    // A regular file (symbolic links followed).
    static bool IsFile(const std::filesystem::path& file);
    static bool Remove(const std::filesystem::path& file, std::string& failure);
};

} // namespace MWGameplay
