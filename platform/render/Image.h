#pragma once
// An RGBA8 picture in memory, rows from top to bottom (as PNG files store them): screenshots,
// golden images and their differences.

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{

class Image
{
public:
    Image() = default;
    Image(int32_t width, int32_t height);

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
    std::vector<uint8_t>& Pixels() { return m_pixels; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // The 4 bytes of pixel (x, y), y counted from the top. No bounds check.
    uint8_t* PixelAt(int32_t x, int32_t y) { return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4]; }
    const uint8_t* PixelAt(int32_t x, int32_t y) const
    {
        return &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    }
    void Resize(int32_t width, int32_t height);

    // False with `error` naming the file and the cause.
    bool SavePng(const std::string& path, std::string& error) const;
    static bool LoadPng(const std::string& path, Image& out, std::string& error);

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace Engine
