#pragma once
// A measuring tool: divides the screen into a grid of cells and counts the presses of the
// primary pointer (the mouse, or the first finger) that land in each, one byte per cell, row
// after row from the top row. The counts are also kept as Base64 text (standard alphabet, "="
// fill) for copying out of the running game. Something outside the game (a debug menu, a host
// page, the command line) starts, resets and stops the recording; in web mode the recorder
// watches no pointer and is fed presses through UpdateCounter instead.
//
// Counters stop at 255 rather than wrapping back to a cold-looking 0. The screen's far edges
// belong to the last column and row (a press on the bottom row of pixels is counted, not lost);
// a press outside the screen, not a finite number, or on a screen of no size is not counted.

#include "platform/core/Color.h"
#include "platform/scene/Behaviour.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MWGameplay
{

class TouchCounterRecorder : public Engine::Behaviour
{
public:
    struct GridSize
    {
        int32_t columns = 5;
        int32_t rows = 10;

        void Reflect(Engine::Fields& fields);
        bool operator==(const GridSize&) const = default;
    };

    static constexpr uint8_t COUNTER_MAX = 255;

    // The cell index of a press at (x, y) pixels from the top left of a width x height screen,
    // or nullopt when it is not counted (see above).
    static std::optional<size_t> CellIndex(GridSize grid, float x, float y, float width, float height);

    void Reflect(Engine::Fields& fields) override;

    void StartHeatMap(bool isHTML);
    // A zeroed grid, recording on, and an empty text.
    void ResetHeatMap();
    // Recording off; the counts stay.
    void StopHeatMap();
    // The text of the counts as they are now; "" before the first start.
    const std::string& GetBase64();

    // A press at pixels from the bottom left of the screen.
    void RecordMousePress(float mousePositionX, float mousePositionY);
    // A press at pixels from the top left of the screen, from a host page; refreshes the text.
    void UpdateCounter(float mousePositionX, float mousePositionY);

    // After the settings were edited: both sizes at least 1, and a new zeroed grid.
    void OnValidate();

    GridSize RecordGridSize() const { return m_recordGridSize; }
    void SetRecordGridSize(GridSize size) { m_recordGridSize = size; }
    const std::vector<uint8_t>& GridCounterData() const { return m_gridCounterData; }
    bool StartedHeatMap() const { return m_startedHeatMap; }
    bool IsHTML() const { return m_isHTML; }
    bool EnableDebug() const { return m_enableDebug; }
    const Engine::Color& CellColor() const { return m_cellColor; }
    float FontSizeFactor() const { return m_fontSizeFactor; }

protected:
    void Update() override;

private:
    // Raises a size below 1 to 1 (with a warning) and allocates a zeroed grid for it.
    void CreateGrid();
    void Count(float x, float yFromTop);
    void RefreshBase64();

    GridSize m_recordGridSize;
    bool m_enableDebug = true;
    Engine::Color m_cellColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fontSizeFactor = 0.5f;
    std::string m_base64;
    std::vector<uint8_t> m_gridCounterData;
    bool m_startedHeatMap = false;
    bool m_isHTML = false;
};

} // namespace MWGameplay
