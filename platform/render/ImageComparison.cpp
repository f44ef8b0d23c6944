/*
 * Finds the largest channel difference at each pixel and derives the count, the overall maximum
 * and the difference picture from it in one pass. Images of different size are not compared: the
 * counts stay 0 and the picture empty.
 */
#include "platform/render/ImageComparison.h"

#include <algorithm>
#include <cstdlib>

namespace Engine
{

ImageComparison ImageComparison::Compare(const Image& expected, const Image& actual, int32_t channelTolerance)
{
    ImageComparison result;
    result.m_sizesMatch = expected.Width() == actual.Width() && expected.Height() == actual.Height();
    if (!result.m_sizesMatch)
        return result;
    const int32_t width = expected.Width();
    const int32_t height = expected.Height();
    result.m_totalPixels = width * height;
    result.m_difference.Resize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const uint8_t* e = expected.PixelAt(x, y);
            const uint8_t* a = actual.PixelAt(x, y);
            int32_t largest = 0;
            for (int c = 0; c < 4; ++c)
                largest =
                    std::max(largest, std::abs(static_cast<int32_t>(e[c]) - static_cast<int32_t>(a[c])));
            // Pixels within the tolerance count here too, so this can be above 0 when no pixel
            // differs.
            result.m_maxChannelDifference = std::max(result.m_maxChannelDifference, largest);
            uint8_t* d = result.m_difference.PixelAt(x, y);
            if (largest > channelTolerance)
            {
                ++result.m_differingPixels;
                // Starts at 128 so that small differences still show: a difference of 3 gives 131,
                // and 127 or more gives 255.
                d[0] = static_cast<uint8_t>(std::min(255, 128 + largest));
                d[1] = 0;
                d[2] = 0;
            }
            else
            {
                // Dividing the sum by 6 halves the average, and 64 lifts it: black becomes 64 and
                // white 127 + 64 = 191.
                const auto grey = static_cast<uint8_t>((e[0] + e[1] + e[2]) / 6 + 64);
                d[0] = d[1] = d[2] = grey;
            }
            d[3] = 255;
        }
    return result;
}

double ImageComparison::DifferingFraction() const
{
    // Nothing was counted in this case, and the 0.0 below would read as a perfect match.
    if (!m_sizesMatch)
        return 1.0;
    return m_totalPixels > 0 ? static_cast<double>(m_differingPixels) / m_totalPixels : 0.0;
}

} // namespace Engine
