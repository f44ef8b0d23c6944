/*
 * Checks how the data directory is chosen from an explicit override and the environment, how it is
 * created on disk, and how a file path is followed through symbolic links. The environment belongs
 * to the whole process, so EnvOverride objects must stay alive across the call they are meant to
 * affect, and no other thread should use the environment meanwhile. Tests that touch the disk
 * build their folders and links under a ScratchDir.
 */
#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace Engine
{
namespace
{

using Testing::ScratchDir;

// Sets or clears one environment variable and puts the old value back on scope exit.
class EnvOverride
{
public:
    // The name is kept as a pointer, so it must outlive this object, as a string literal does. A
    // value of nullopt removes the variable, which is a different case from setting it to an empty
    // string.
    EnvOverride(const char* name, std::optional<std::string> value) : m_name(name)
    {
        // getenv points into the environment itself, which setenv or unsetenv may change, so the
        // old value is copied before either is called.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvOverride()
    {
        // A variable that didn't exist before is removed again, not left behind empty.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would put the old value back a second time, possibly over a newer override.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct ResolveCase
{
    const char* name;
    std::string overrideDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected; // "" when resolving must fail
};

TEST(DataDirectoryTest, ResolvesOverrideThenXdgThenHome)
{
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The rows follow the order of preference. An override is used without an added folder,
    // XDG_DATA_HOME gets "squad" appended, and HOME gets ".local/share/squad". A relative override
    // is joined to the current directory, but a relative variable is not used: "relative/xdg" with
    // HOME "/home/u" gives "/home/u/.local/share/squad".
    const ResolveCase cases[] = {
        {"override wins", "/opt/data", "/xdg", "/home/u", "/opt/data"},
        {"relative override is made absolute", "rel/dir", "/xdg", "/home/u", (cwd / "rel/dir").string()},
        {"override is normalised", "/opt/./data/../data2", std::nullopt, std::nullopt, "/opt/data2"},
        {"xdg data home", "", "/xdg", "/home/u", "/xdg/squad"},
        {"empty xdg falls to home", "", "", "/home/u", "/home/u/.local/share/squad"},
        {"relative xdg is ignored", "", "relative/xdg", "/home/u", "/home/u/.local/share/squad"},
        {"no xdg uses home", "", std::nullopt, "/home/u", "/home/u/.local/share/squad"},
        {"nothing set fails", "", std::nullopt, std::nullopt, ""},
        {"relative home fails", "", std::nullopt, "home/u", ""},
    };
    for (const ResolveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so each row's variables are put back before the next row sets
        // its own.
        EnvOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvOverride home("HOME", c.home);
        std::string error;
        std::filesystem::path resolved = DataDirectory::Resolve(c.overrideDir, &error);
        EXPECT_EQ(resolved, std::filesystem::path(c.expected));
        if (c.expected.empty())
        {
            EXPECT_NE(error.find("XDG_DATA_HOME"), std::string::npos) << error;
        }
    }
}

mode_t ModeOf(const std::filesystem::path& path)
{
    // Starts zeroed, so a path that can't be read gives mode 0, which matches none of the modes
    // expected below.
    struct stat info
    {
    };
    stat(path.c_str(), &info);
    // Keeps the permission and special bits and drops the file type, so a folder's mode can be
    // compared with a plain 0700.
    return info.st_mode & 07777;
}

TEST(DataDirectoryTest, OpenCreatesPrivateFoldersWithParents)
{
    ScratchDir scratch;
    // Neither "a" nor "b" exists yet, so Open has to create three levels, and each one must be
    // private, not just the last.
    EnvOverride xdg("XDG_DATA_HOME", (scratch / "a" / "b").string());
    std::string error;
    std::optional<DataDirectory> dir = DataDirectory::Open({}, &error);
    ASSERT_TRUE(dir) << error;
    EXPECT_EQ(dir->Path(), scratch / "a" / "b" / "squad");
    EXPECT_EQ(dir->PreferencesFile(), scratch / "a" / "b" / "squad" / "preferences.db");
    for (const std::filesystem::path& created : {scratch / "a", scratch / "a" / "b", dir->Path()})
        EXPECT_EQ(ModeOf(created), 0700u) << created;

    // A folder that is already there is used as it is.
    std::filesystem::path existing = scratch / "shared";
    std::filesystem::create_directory(existing);
    // Set explicitly because the mode from create_directory depends on the process's umask. The
    // value differs from 0700, so tightening an existing folder would be noticed.
    chmod(existing.c_str(), 0755);
    ASSERT_TRUE(DataDirectory::Open(existing));
    EXPECT_EQ(ModeOf(existing), 0755u);
}

TEST(DataDirectoryTest, OpenFailsClearlyWhenAFileIsInTheWay)
{
    ScratchDir scratch;
    std::filesystem::path file = scratch / "plain-file";
    // The temporary stream closes at the end of this statement, so the file is on disk before Open
    // runs.
    std::ofstream(file) << "x";
    struct Case
    {
        std::filesystem::path dir;
        std::string expectedFragment;
    };
    const Case cases[] = {
        {file, file.string() + " exists and is not a directory"},
        {file / "below", file.string() + " exists and is not a directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dir.string());
        // A new capture for each case, so a line logged for one can't satisfy the check for the
        // next.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(DataDirectory::Open(c.dir, &error));
        // The message names the requested folder and, separately, the path that blocks it. For
        // "plain-file/below" these differ: the request is "below", but the obstacle is
        // "plain-file".
        EXPECT_NE(error.find("cannot create data directory " + c.dir.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(LogSeverity::ERROR, c.dir.string()));
    }
}

TEST(DataDirectoryTest, RealPathFollowsLinksToWhereTheFileLives)
{
    ScratchDir scratch;
    // The scratch folder may itself be reached through a link. Without its canonical form, the
    // expected paths could differ from the resolved ones in their leading folders.
    const std::filesystem::path real = std::filesystem::canonical(scratch.Path());
    std::filesystem::create_directory(real / "store");
    std::ofstream(real / "store" / "saves.db") << "";
    std::filesystem::create_symlink(real / "store" / "saves.db", real / "absolute.db");
    // A relative link target counts from the folder that holds the link, not from the current
    // directory.
    std::filesystem::create_symlink("store/saves.db", real / "relative.db");
    std::filesystem::create_symlink("relative.db", real / "chain.db");
    std::filesystem::create_symlink(real / "store", real / "linked-folder");
    // The target doesn't exist, yet the answer must be the place where the file would be created,
    // "store/not-yet.db", and not the link.
    std::filesystem::create_symlink("store/not-yet.db", real / "dangling.db");
    // These two links point at each other, so there is no final file. Only the parent folder of
    // the answer is checked, which leaves open the name it ends on.
    std::filesystem::create_symlink("loop-b.db", real / "loop-a.db");
    std::filesystem::create_symlink("loop-a.db", real / "loop-b.db");

    const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
        {real / "store" / "saves.db", real / "store" / "saves.db"},
        {real / "absolute.db", real / "store" / "saves.db"},
        {real / "relative.db", real / "store" / "saves.db"},
        {real / "chain.db", real / "store" / "saves.db"},
        {real / "linked-folder" / "saves.db", real / "store" / "saves.db"},
        {real / "store" / "." / ".." / "store" / "saves.db", real / "store" / "saves.db"},
        {real / "dangling.db", real / "store" / "not-yet.db"},
        {real / "missing.db", real / "missing.db"},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(DataDirectory::RealPath(given), expected) << given;
    // A loop of links ends rather than running forever.
    EXPECT_EQ(DataDirectory::RealPath(real / "loop-a.db").parent_path(), real);
}

} // namespace
} // namespace Engine
