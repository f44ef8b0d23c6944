#pragma once
// Everything a test can see of a folder's files: names, sizes, modification times and bytes.
// Two snapshots compare equal only when nothing was created, removed, moved or written.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

namespace Engine::Testing
{

struct FileState
{
    std::string bytes;
    long long modifiedNs = 0;

    bool operator==(const FileState&) const = default;
};

using FolderSnapshot = std::map<std::string, FileState>;

inline FolderSnapshot SnapshotOf(const std::filesystem::path& folder)
{
    FolderSnapshot snapshot;
    for (const auto& item : std::filesystem::directory_iterator(folder))
    {
        struct stat info
        {
        };
        lstat(item.path().c_str(), &info);
        std::ifstream in(item.path(), std::ios::binary);
        FileState state;
        state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        state.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
        snapshot.emplace(item.path().filename().string(), std::move(state));
    }
    return snapshot;
}

// The names, sizes and times, for a readable failure message.
inline std::string Describe(const FolderSnapshot& snapshot)
{
    std::string text;
    for (const auto& [name, state] : snapshot)
        text += name + " (" + std::to_string(state.bytes.size()) + " bytes, mtime " +
                std::to_string(state.modifiedNs) + ")\n";
    return text;
}

} // namespace Engine::Testing
