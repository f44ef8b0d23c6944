/*
 * Covers PNG saving and loading, the comparison of two images within a tolerance, and screenshots
 * from a renderer that has no pixels. Images are filled with one value and then changed at chosen
 * pixels, so each expected result is known exactly. File errors come back as false with the path
 * in the error text, while the screenshot failure is looked up in the log.
 */
#include "support/TestWorld.h"

#include "platform/render/ImageComparison.h"
#include "platform/render/NullRenderer.h"

#include <filesystem>

using namespace Engine;

namespace
{
class ImageTest : public Squad::Testing::TestWorld
{
protected:
    static Image Filled(int32_t width, int32_t height, uint8_t value)
    {
        Image image(width, height);
        std::fill(image.Pixels().begin(), image.Pixels().end(), value);
        return image;
    }
};

TEST_F(ImageTest, PngFilesRoundTripAndBadPathsAreNamed)
{
    Image image = Filled(3, 2, 0);
    // The two marks sit in different corners and channels, so a flipped row, a mirrored column or
    // swapped channels would break the comparison. This pixel has alpha 0, so its red must survive
    // full transparency.
    image.PixelAt(2, 0)[0] = 200; // top right
    image.PixelAt(0, 1)[3] = 17;  // bottom left
    const std::string path = (std::filesystem::path(testing::TempDir()) / "image_round_trip.png").string();
    std::string error;
    ASSERT_TRUE(image.SavePng(path, error)) << error;
    Image back;
    ASSERT_TRUE(Image::LoadPng(path, back, error)) << error;
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(back.Pixels(), image.Pixels());
    std::filesystem::remove(path);

    EXPECT_FALSE(image.SavePng("/nonexistent/dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos);
    EXPECT_FALSE(Image::LoadPng("/nonexistent/golden.png", back, error));
    EXPECT_NE(error.find("/nonexistent/golden.png"), std::string::npos);
    // This path could be written a moment ago, so it is the empty image that is refused.
    EXPECT_FALSE(Image().SavePng(path, error));
}

TEST_F(ImageTest, ComparisonCountsPixelsBeyondTheTolerance)
{
    const Image expected = Filled(4, 4, 100);
    Image actual = expected;
    // The tolerance is inclusive: 110 - 100 = 10 does not count, 111 - 100 = 11 does.
    actual.PixelAt(0, 0)[1] = 110; // within 10
    actual.PixelAt(1, 0)[2] = 111; // beyond
    actual.PixelAt(3, 3)[0] = 0;   // far beyond
    const ImageComparison result = ImageComparison::Compare(expected, actual, 10);
    EXPECT_TRUE(result.SizesMatch());
    EXPECT_EQ(result.DifferingPixels(), 2);
    EXPECT_DOUBLE_EQ(result.DifferingFraction(), 2.0 / 16.0);
    // The largest gap is at (3, 3), where 100 became 0.
    EXPECT_EQ(result.MaxChannelDifference(), 100);
    EXPECT_GT(result.Difference().PixelAt(3, 3)[0], result.Difference().PixelAt(0, 0)[0]);

    // Both images hold the same value everywhere, yet a size mismatch alone counts as wholly
    // different.
    const ImageComparison mismatch = ImageComparison::Compare(expected, Filled(4, 5, 100), 10);
    EXPECT_FALSE(mismatch.SizesMatch());
    EXPECT_DOUBLE_EQ(mismatch.DifferingFraction(), 1.0);
}

TEST_F(ImageTest, ScreenshotsWithoutPixelsFailNamingTheFile)
{
    NullRenderer renderer;
    EXPECT_FALSE(renderer.SaveScreenshotPng("shot.png"));
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "shot.png"));
}

} // namespace
