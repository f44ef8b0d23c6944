/*
 * Writes a run's press counts as a text file and a picture. Write stores the text first and then
 * draws and saves the picture, so a failed picture leaves the new text file in place. Draw fills
 * the image cell by cell with the shade from CellColor, and DrawCount then blends the number over
 * it from the font atlas. Both outputs end in Replace, the step that makes a finished temporary
 * file appear under its real name.
 */
#include "app/HeatMapFile.h"

#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Squad
{

namespace
{

// Used for red, green and blue alike. Cell fills have red at 255, so this grey stands out from
// white and red cells.
constexpr uint8_t GRID_LINE = 160;

// Renames `from` to `to`, removing `from` when that fails.
bool Replace(const std::string& from, const std::string& to, std::string& error)
{
    std::error_code code;
    std::filesystem::rename(from, to, code);
    if (!code)
        return true;
    // The message is built before the removal below reuses `code` and overwrites the cause of the
    // failed rename.
    error = "cannot write " + to + ": " + code.message();
    std::filesystem::remove(from, code);
    return false;
}

} // namespace

void HeatMapFile::CellColor(uint8_t count, uint8_t maxCount, uint8_t rgb[3])
{
    // With a maximum of 10, a count of 5 has share 0.5 and fade 127.5, rounded to 128. A maximum
    // of 0 means no presses at all; the share is then 0, which avoids a division by zero and gives
    // white. `count` must not exceed `maxCount`, or the fade would drop below zero.
    const float share = maxCount == 0 ? 0.0f : static_cast<float>(count) / maxCount;
    const auto fade = static_cast<uint8_t>(std::lround(255.0f * (1.0f - share)));
    rgb[0] = 255;
    rgb[1] = fade;
    rgb[2] = fade;
}

Engine::Image HeatMapFile::Draw(const std::vector<uint8_t>& counts,
                                MWGameplay::TouchCounterRecorder::GridSize grid)
{
    // An empty grid is drawn as a single cell, so the picture has a size above zero.
    const int32_t columns = std::max(grid.columns, 1);
    const int32_t rows = std::max(grid.rows, 1);
    Engine::Image image(columns * CELL_PIXELS, rows * CELL_PIXELS);
    const uint8_t maxCount = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
        {
            const size_t index = static_cast<size_t>(row) * columns + column;
            // `counts` may be shorter than the grid; the cells it does not reach are drawn as 0
            // instead of being read past its end.
            const uint8_t count = index < counts.size() ? counts[index] : 0;
            uint8_t rgb[3];
            CellColor(count, maxCount, rgb);
            for (int32_t y = 0; y < CELL_PIXELS; ++y)
                for (int32_t x = 0; x < CELL_PIXELS; ++x)
                {
                    // A line along each cell's top and left side keeps equal neighbours apart.
                    const bool line = x == 0 || y == 0;
                    uint8_t* pixel = image.PixelAt(column * CELL_PIXELS + x, row * CELL_PIXELS + y);
                    pixel[0] = line ? GRID_LINE : rgb[0];
                    pixel[1] = line ? GRID_LINE : rgb[1];
                    pixel[2] = line ? GRID_LINE : rgb[2];
                    pixel[3] = 255;
                }
            // Comes after the cell's fill, because the text darkens pixels that are already there.
            DrawCount(image, count, column * CELL_PIXELS + CELL_PIXELS / 2,
                      row * CELL_PIXELS + CELL_PIXELS / 2);
        }
    return image;
}

// Blends the number in black, centred on a point given in picture coordinates. Layout and sampling
// work with y up; the row is flipped when a pixel is written.
void HeatMapFile::DrawCount(Engine::Image& image, uint8_t count, int32_t centreX, int32_t centreY)
{
    const Engine::Font& font = Engine::Font::Default();
    const std::string text = std::to_string(count);
    const Engine::Vector2 size = font.Measure(text, TEXT_PIXELS);
    // The font lays out with y up from the bottom of the picture; the picture's rows run down.
    const float height = static_cast<float>(image.Height());
    // In a picture 128 high, a text 20 high centred at row 32 has its top at row 22, which is 106
    // up from the bottom.
    const Engine::Vector2 topLeft(centreX - size.x * 0.5f, height - (centreY - size.y * 0.5f));
    std::vector<Engine::Font::GlyphQuad> quads;
    font.LayoutGlyphs(text, topLeft, TEXT_PIXELS, quads);
    const Engine::Texture2D* atlas = font.Atlas();
    // Without atlas pixels there is nothing to sample, so the cells keep their shading but get no
    // numbers.
    if (!atlas || atlas->Pixels().empty())
        return;
    const int32_t atlasWidth = atlas->Width();
    const int32_t atlasHeight = atlas->Height();
    const int32_t bytes = atlas->BytesPerPixel();
    const std::vector<uint8_t>& texels = atlas->Pixels();
    for (const Engine::Font::GlyphQuad& quad : quads)
    {
        const Engine::Vector2 extent = quad.max - quad.min;
        // Written as "not above zero" so that a NaN is skipped too; the extent is a divisor below.
        if (!(extent.x > 0.0f) || !(extent.y > 0.0f))
            continue;
        // Rounding outwards takes in partly covered edge pixels, and the clipping keeps PixelAt
        // within the image.
        const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(quad.min.x)));
        const int32_t x1 = std::min(image.Width(), static_cast<int32_t>(std::ceil(quad.max.x)));
        const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(quad.min.y)));
        const int32_t y1 = std::min(image.Height(), static_cast<int32_t>(std::ceil(quad.max.y)));
        for (int32_t yUp = y0; yUp < y1; ++yUp)
            for (int32_t x = x0; x < x1; ++x)
            {
                // Samples at the pixel's centre, hence the 0.5: in a quad from 10 to 20, pixel 10
                // lies 0.05 of the way across. Edge pixels taken in by the rounding can fall
                // outside the quad, which is why the texel indices are clamped.
                const float u =
                    quad.uvMin.x + (x + 0.5f - quad.min.x) / extent.x * (quad.uvMax.x - quad.uvMin.x);
                const float v =
                    quad.uvMin.y + (yUp + 0.5f - quad.min.y) / extent.y * (quad.uvMax.y - quad.uvMin.y);
                const int32_t tx = std::clamp(static_cast<int32_t>(u * atlasWidth), 0, atlasWidth - 1);
                const int32_t ty = std::clamp(static_cast<int32_t>(v * atlasHeight), 0, atlasHeight - 1);
                // Atlas rows run bottom to top; its coverage is the alpha (the last byte).
                const uint8_t alpha =
                    texels[(static_cast<size_t>(ty) * atlasWidth + tx) * bytes + (bytes - 1)];
                uint8_t* pixel = image.PixelAt(x, image.Height() - 1 - yUp);
                // Each colour keeps its uncovered share: alpha 255 gives black, alpha 0 changes
                // nothing, and 200 under alpha 128 becomes 99. The picture's own alpha stays 255.
                for (int32_t channel = 0; channel < 3; ++channel)
                    pixel[channel] = static_cast<uint8_t>(pixel[channel] * (255 - alpha) / 255);
            }
    }
}

bool HeatMapFile::WriteText(const std::string& path, const std::string& text, std::string& error)
{
    // Lies next to the target, so the rename does not have to cross file systems.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        // Closed before the test, since buffered text may fail to be written only when it is
        // flushed.
        out.close();
        if (!out)
        {
            error = "cannot write " + path + ": the temporary file " + temporary + " could not be written";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    return Replace(temporary, path, error);
}

bool HeatMapFile::Write(const std::string& textPath, MWGameplay::TouchCounterRecorder& recorder,
                        std::string& error)
{
    if (!WriteText(textPath, recorder.GetBase64(), error))
        return false;
    const std::string picture = PicturePath(textPath);
    const std::string temporary = picture + ".tmp";
    const Engine::Image image = Draw(recorder.GridCounterData(), recorder.RecordGridSize());
    std::string pngError;
    // A failed save may leave part of a picture under the temporary name, so that file is removed;
    // the result of the removal is dropped in favour of the original error.
    if (!image.SavePng(temporary, pngError))
    {
        error = "cannot write " + picture + ": " + pngError;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return Replace(temporary, picture, error);
}

} // namespace Squad
