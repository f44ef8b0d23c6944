#pragma once
// The touch heat map of a run, written at exit: the recorder's Base64 text of the counts to the
// named file, and a picture of the grid next to it (the same name with ".png" added): one
// square per cell, shaded from white (no presses) to full red (the busiest cell), with its
// count printed in it. Both files are written to a temporary name first and renamed, so that a
// failed write never leaves half a file under the real name.

#include "framework/gameplay/Input/TouchCounterRecorder.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Squad
{

class HeatMapFile
{
public:
    static constexpr int32_t CELL_PIXELS = 64;
    static constexpr float TEXT_PIXELS = 24.0f;

    // The picture's file for a text file.
    static std::string PicturePath(const std::string& textPath) { return textPath + ".png"; }
    // The colour of a cell with `count` presses when the busiest has `maxCount` (RGB).
    static void CellColor(uint8_t count, uint8_t maxCount, uint8_t rgb[3]);
    // The picture of `counts` (row after row, top row first) on a grid of the given size.
    static Engine::Image Draw(const std::vector<uint8_t>& counts,
                              MWGameplay::TouchCounterRecorder::GridSize grid);
    // Writes both files; false with `error` naming the file and the cause.
    static bool Write(const std::string& textPath, MWGameplay::TouchCounterRecorder& recorder,
                      std::string& error);

private:
    static void DrawCount(Engine::Image& image, uint8_t count, int32_t centreX, int32_t centreY);
    static bool WriteText(const std::string& path, const std::string& text, std::string& error);
};

} // namespace Squad
