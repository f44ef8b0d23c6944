/*
 * Keeps a texture's pixels in one tightly packed byte array whose size is fixed at construction as
 * width times height times bytes per pixel. The setters work on that array or on the drawing
 * options, and raise m_version when they take effect, while rejected calls leave it alone.
 */
#include "platform/render/Texture2D.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Engine
{

// The members hold the clamped size while the parameters still hold the requested one, which is
// what the check and the message use.
Texture2D::Texture2D(std::string name, int32_t width, int32_t height, TextureFormat format)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_format(format)
{
    if (width < 1 || height < 1)
        Log::Error("Texture2D '" + name + "': size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is empty; made 1x1 instead");
    // The name is moved away here, so the error message above has to be built first.
    SetName(std::move(name));
    // Filling with 255 makes a new RGBA8 texture opaque white and a new ALPHA8 one fully opaque. A
    // 4x2 RGBA8 texture takes 4 * 2 * 4 = 32 bytes.
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * BytesPerPixel(), 255);
}

Texture2D::~Texture2D() = default;

void Texture2D::SetFilter(FilterMode filter)
{
    m_filter = filter;
    ++m_version;
}

void Texture2D::SetUseMipmaps(bool mipmaps)
{
    m_mipmaps = mipmaps;
    ++m_version;
}

// The bytes must already be in this texture's format and row order; only their total number is
// checked. On a mismatch the old image and version stay as they were.
bool Texture2D::SetPixels(std::vector<uint8_t> pixels)
{
    if (pixels.size() != m_pixels.size())
    {
        Log::Error("Texture2D '" + Name() + "': " + std::to_string(pixels.size()) + " bytes given for " +
                   std::to_string(m_pixels.size()));
        return false;
    }
    m_pixels = std::move(pixels);
    ++m_version;
    return true;
}

void Texture2D::SetPixel(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // In a texture 4 wide, pixel (1, 2) is number 2 * 4 + 1 = 9, so it starts at byte 36 in RGBA8
    // and at byte 9 in ALPHA8.
    const size_t at = (static_cast<size_t>(y) * m_width + x) * BytesPerPixel();
    // An ALPHA8 pixel is a single byte, so r, g and b are dropped.
    if (m_format == TextureFormat::ALPHA8)
        m_pixels[at] = a;
    else
    {
        m_pixels[at] = r;
        m_pixels[at + 1] = g;
        m_pixels[at + 2] = b;
        m_pixels[at + 3] = a;
    }
    ++m_version;
}

} // namespace Engine
