#pragma once
// A 2D image the renderers can draw with: RGBA8 colour, or one alpha channel (ALPHA8: drawn as
// white with that alpha, as font atlases are). Rows run bottom to top, as screen coordinates do.
// Every change bumps Version(), which tells backends to upload again.

#include "platform/render/GpuResource.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

enum class TextureFormat : int32_t
{
    RGBA8 = 0,
    ALPHA8 = 1,
};

enum class FilterMode : int32_t
{
    POINT = 0,
    BILINEAR = 1,
};

class Texture2D final : public Object
{
public:
    Texture2D(std::string name, int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA8);
    ~Texture2D() override;

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    int32_t BytesPerPixel() const { return m_format == TextureFormat::RGBA8 ? 4 : 1; }
    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter);
    // Whether backends build smaller copies for drawing it shrunk (text, photos).
    bool UseMipmaps() const { return m_mipmaps; }
    void SetUseMipmaps(bool mipmaps);

    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Replaces every pixel; false (with an error naming the texture) when the size is wrong.
    bool SetPixels(std::vector<uint8_t> pixels);
    // Writes one RGBA8 pixel; ignored outside the texture.
    void SetPixel(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    uint32_t Version() const { return m_version; }

    GpuResource* GetGpuResource() const { return m_gpu.get(); }
    void SetGpuResource(std::unique_ptr<GpuResource> resource) const { m_gpu = std::move(resource); }

private:
    int32_t m_width;
    int32_t m_height;
    TextureFormat m_format;
    FilterMode m_filter = FilterMode::BILINEAR;
    bool m_mipmaps = false;
    std::vector<uint8_t> m_pixels;
    uint32_t m_version = 1;
    mutable std::unique_ptr<GpuResource> m_gpu;
};

} // namespace Engine
