#pragma once
// Compares two images pixel by pixel, for golden-image tests: a pixel differs when any channel
// differs by more than the tolerance. The difference image shows the expected picture faded to
// grey with differing pixels in red, brighter for larger differences.

#include "platform/render/Image.h"

namespace Engine
{

class ImageComparison
{
public:
    static ImageComparison Compare(const Image& expected, const Image& actual, int32_t channelTolerance);

    bool SizesMatch() const { return m_sizesMatch; }
    int32_t DifferingPixels() const { return m_differingPixels; }
    // Share of the pixels that differ, in [0, 1] (1 when the sizes do not match).
    double DifferingFraction() const;
    int32_t MaxChannelDifference() const { return m_maxChannelDifference; }
    const Image& Difference() const { return m_difference; }

private:
    bool m_sizesMatch = false;
    int32_t m_differingPixels = 0;
    int32_t m_totalPixels = 0;
    int32_t m_maxChannelDifference = 0;
    Image m_difference;
};

} // namespace Engine
