/*
 * Counts presses per screen cell in m_gridCounterData and mirrors the counts as text in m_base64.
 * StartHeatMap or ResetHeatMap has to run first, as they set the flag that Count checks. Presses
 * then come from Update, which polls the pointer, or from an outside caller through UpdateCounter;
 * both end in Count, which finds the cell with CellIndex and raises its byte. Whatever calls
 * CreateGrid discards the counts so far.
 */
#include "framework/gameplay/Input/TouchCounterRecorder.h"

#include "framework/core/Encoding/Base64.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace MWGameplay
{

namespace
{

// The cell along one axis of a press at `position` on a side of `length` pixels cut into
// `cells`, with the far edge in the last cell; nullopt off the side.
std::optional<size_t> CellAlong(float position, float length, int32_t cells)
{
    // Written as negated comparisons, so that a NaN length is refused too.
    if (!std::isfinite(position) || !(position >= 0.0f) || !(position <= length))
        return std::nullopt;
    // With 5 cells on 1080 pixels, position 540 gives 2.5 and so cell 2; position 1080 gives 5,
    // which the minimum below brings back to cell 4.
    const double cell = std::floor(static_cast<double>(cells) / length * position);
    return static_cast<size_t>(std::min(cell, static_cast<double>(cells - 1)));
}

} // namespace

void TouchCounterRecorder::GridSize::Reflect(Engine::Fields& fields)
{
    fields.Field("x", columns);
    fields.Field("y", rows);
}

std::optional<size_t> TouchCounterRecorder::CellIndex(GridSize grid, float x, float y, float width,
                                                      float height)
{
    if (grid.columns < 1 || grid.rows < 1 || !std::isfinite(width) || !std::isfinite(height) ||
        !(width > 0.0f) || !(height > 0.0f))
        return std::nullopt;
    const std::optional<size_t> column = CellAlong(x, width, grid.columns);
    const std::optional<size_t> row = CellAlong(y, height, grid.rows);
    if (!column || !row)
        return std::nullopt;
    // Row-major order: with 5 columns, row 2 and column 3 give 5 * 2 + 3 = 13. The cast makes the
    // product a size_t, so a large grid does not overflow int32_t.
    return static_cast<size_t>(grid.columns) * *row + *column;
}

void TouchCounterRecorder::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_recordGridSize", m_recordGridSize);
    fields.Field("m_enableDebug", m_enableDebug);
    fields.Field("m_cellColor", m_cellColor);
    fields.Field("m_fontSizeFactor", m_fontSizeFactor);
}

void TouchCounterRecorder::CreateGrid()
{
    if (m_recordGridSize.columns < 1 || m_recordGridSize.rows < 1)
    {
        Engine::Log::Warning("TouchCounterRecorder: grid size " + std::to_string(m_recordGridSize.columns) +
                             " x " + std::to_string(m_recordGridSize.rows) + " raised to at least 1 x 1");
        m_recordGridSize.columns = std::max(m_recordGridSize.columns, 1);
        m_recordGridSize.rows = std::max(m_recordGridSize.rows, 1);
    }
    // Also zeroes a grid that already has the right size, which is what a restart relies on.
    m_gridCounterData.assign(static_cast<size_t>(m_recordGridSize.columns) * m_recordGridSize.rows, 0);
}

void TouchCounterRecorder::StartHeatMap(bool isHTML)
{
    m_isHTML = isHTML;
    CreateGrid();
    m_startedHeatMap = true;
}

void TouchCounterRecorder::ResetHeatMap()
{
    // m_isHTML is left as it was, so a reset keeps the mode chosen by the last StartHeatMap.
    CreateGrid();
    m_startedHeatMap = true;
    m_base64.clear();
}

void TouchCounterRecorder::StopHeatMap()
{
    m_startedHeatMap = false;
}

const std::string& TouchCounterRecorder::GetBase64()
{
    RefreshBase64();
    return m_base64;
}

void TouchCounterRecorder::OnValidate()
{
    // Raising the sizes here keeps CreateGrid from logging its warning. The recording flag is
    // untouched, so a running recording goes on from zero counts.
    m_recordGridSize.columns = std::max(m_recordGridSize.columns, 1);
    m_recordGridSize.rows = std::max(m_recordGridSize.rows, 1);
    CreateGrid();
}

void TouchCounterRecorder::RecordMousePress(float mousePositionX, float mousePositionY)
{
    // Input has y going up but the grid is stored from the top row: on a screen 1920 high, y 1900
    // becomes 20 from the top, in the first row.
    Count(mousePositionX, static_cast<float>(Engine::Input::ScreenHeight()) - mousePositionY);
}

void TouchCounterRecorder::UpdateCounter(float mousePositionX, float mousePositionY)
{
    Count(mousePositionX, mousePositionY);
    RefreshBase64();
}

void TouchCounterRecorder::Count(float x, float yFromTop)
{
    // Before a start there is no grid to count in, and a stopped recording counts nothing.
    if (!m_startedHeatMap || m_gridCounterData.empty())
        return;
    const std::optional<size_t> index =
        CellIndex(m_recordGridSize, x, yFromTop, static_cast<float>(Engine::Input::ScreenWidth()),
                  static_cast<float>(Engine::Input::ScreenHeight()));
    // SetRecordGridSize changes the size without a new grid, so until CreateGrid runs an index can
    // lie past the end of the old one.
    if (!index || *index >= m_gridCounterData.size())
        return;
    uint8_t& counter = m_gridCounterData[*index];
    if (counter < COUNTER_MAX)
        ++counter;
}

void TouchCounterRecorder::RefreshBase64()
{
    // Without a grid the text is left alone, so it stays empty before the first start.
    if (m_gridCounterData.empty())
        return;
    m_base64 = MWCore::Utils::Base64::Encode(
        std::string_view(reinterpret_cast<const char*>(m_gridCounterData.data()), m_gridCounterData.size()));
}

void TouchCounterRecorder::Update()
{
    if (!m_startedHeatMap || m_isHTML)
        return;
    // The mouse, or the first finger; one press a frame (a touch screen may report both).
    const int32_t pointer = Engine::Input::GetMouseButtonDown(0) ? 0 : 1;
    if (!Engine::Input::GetMouseButtonDown(pointer))
        return;
    const Engine::Vector2 position = Engine::Input::PointerPosition(pointer);
    RecordMousePress(position.x, position.y);
    // The text is encoded again only after a press, not in every frame.
    RefreshBase64();
}

} // namespace MWGameplay
