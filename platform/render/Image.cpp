/*
 * Holds a four-byte-per-pixel buffer and moves it to and from PNG files through stb. Loading and
 * saving both use four channels, so the bytes are copied without conversion.
 */
#include "platform/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Engine
{

Image::Image(int32_t width, int32_t height)
{
    Resize(width, height);
}

void Image::Resize(int32_t width, int32_t height)
{
    // Negative sizes become 0, giving an empty image. The product is taken in size_t because 40000
    // x 20000 x 4 exceeds an int32_t. Old pixels are wiped even if the size is unchanged.
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0);
}

bool Image::SavePng(const std::string& path, std::string& error) const
{
    if (IsEmpty())
    {
        error = "cannot write '" + path + "': the image is empty";
        return false;
    }
    // Cleared so that an error left by an earlier call is not reported as the cause.
    errno = 0;
    if (!stbi_write_png(path.c_str(), m_width, m_height, 4, m_pixels.data(), m_width * 4))
    {
        error = "cannot write '" + path + "'" +
                (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

bool Image::LoadPng(const std::string& path, Image& out, std::string& error)
{
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data)
    {
        const char* reason = stbi_failure_reason();
        error = "cannot read '" + path + "': " + (reason ? reason : "unknown error");
        return false;
    }
    // `out` is touched only after decoding succeeds, so a failed load leaves the caller's image as
    // it was.
    out.Resize(width, height);
    std::memcpy(out.m_pixels.data(), data, out.m_pixels.size());
    stbi_image_free(data);
    return true;
}

} // namespace Engine
