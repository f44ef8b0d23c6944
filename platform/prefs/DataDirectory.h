#pragma once
// Where the game keeps its per-user data: the folder given on the command line, else
// $XDG_DATA_HOME/squad, else $HOME/.local/share/squad. Open() also makes sure it exists.

#include <filesystem>
#include <optional>
#include <string>

namespace Engine
{

class DataDirectory
{
public:
    static constexpr const char* APP_FOLDER = "squad";
    static constexpr const char* PREFERENCES_FILE_NAME = "preferences.db";

    // The folder to use, without touching the disk. An empty overrideDir means "not given". A
    // relative XDG_DATA_HOME is ignored, as the XDG rules ask. Returns an empty path, with the
    // reason in *error, when neither variable gives a usable place.
    static std::filesystem::path Resolve(const std::filesystem::path& overrideDir,
                                         std::string* error = nullptr);

    // Resolves and creates the folder (mode 0700, with its parents). Returns nullopt, with the
    // reason logged and written to *error, when it cannot be created or is not a directory.
    static std::optional<DataDirectory> Open(const std::filesystem::path& overrideDir,
                                             std::string* error = nullptr);

    // Where `file` really lives: symbolic links followed (also to a target that does not exist
    // yet) and the folders on the way resolved. Two paths to one file give the same result.
    static std::filesystem::path RealPath(const std::filesystem::path& file);

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path PreferencesFile() const { return m_path / PREFERENCES_FILE_NAME; }

private:
    explicit DataDirectory(std::filesystem::path path) : m_path(std::move(path)) {}

    std::filesystem::path m_path;
};

} // namespace Engine
