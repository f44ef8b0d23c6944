#pragma once
// A fresh folder under the system temp directory, removed with its contents on scope exit.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace MWCore::SaveData::Testing
{

class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "squad-saves-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace MWCore::SaveData::Testing
