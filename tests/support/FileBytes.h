#pragma once
// A file's bytes as they are on disk ("" when it cannot be read).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Squad::Testing
{

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace Squad::Testing
