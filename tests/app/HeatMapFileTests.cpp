// The heat map's files: the picture's cell colours and printed counts, the text as Python's
// Base64 decoder reads it, and a failed write that leaves nothing behind.

#include "app/HeatMapFile.h"

#include "framework/gameplay/Input/TouchCounterRecorder.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
using MWGameplay::TouchCounterRecorder;
using Squad::HeatMapFile;
constexpr int32_t CELL = HeatMapFile::CELL_PIXELS;

std::array<uint8_t, 3> Rgb(const Engine::Image& image, int32_t x, int32_t y)
{
    const uint8_t* p = image.PixelAt(x, y);
    return {p[0], p[1], p[2]};
}

// How many pixels of the cell's middle are darker than any cell colour: the printed count.
int DarkPixels(const Engine::Image& image, int32_t column, int32_t row)
{
    int dark = 0;
    for (int32_t y = row * CELL + 8; y < (row + 1) * CELL - 8; ++y)
        for (int32_t x = column * CELL + 8; x < (column + 1) * CELL - 8; ++x)
            dark += image.PixelAt(x, y)[0] < 128 ? 1 : 0;
    return dark;
}

class HeatMapFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::World::Get().Reset();
        Engine::Screen::SetSize(200, 200);
        m_recorder = Engine::GameObject::Create("HeatMap")->AddComponent<TouchCounterRecorder>();
        m_recorder->SetRecordGridSize({2, 2});
        m_recorder->StartHeatMap(true);
    }
    void TearDown() override
    {
        Engine::World::Get().Reset();
        Engine::Screen::ResetSize();
    }
    // Presses in the cell at (column, row), from the top left.
    void Press(int column, int row, int times)
    {
        for (int i = 0; i < times; ++i)
            m_recorder->UpdateCounter(column * 100.0f + 50.0f, row * 100.0f + 50.0f);
    }

    Engine::Testing::ScratchDir m_dir;
    TouchCounterRecorder* m_recorder = nullptr;
};

TEST_F(HeatMapFileTest, PictureShadesEachCellByItsCountAndPrintsIt)
{
    Press(1, 0, 5);
    Press(0, 1, 10);
    const std::string text = (m_dir.Path() / "heat.txt").string();
    std::string error;
    ASSERT_TRUE(HeatMapFile::Write(text, *m_recorder, error)) << error;
    Engine::Image image;
    ASSERT_TRUE(Engine::Image::LoadPng(HeatMapFile::PicturePath(text), image, error)) << error;
    ASSERT_EQ(image.Width(), 2 * CELL);
    ASSERT_EQ(image.Height(), 2 * CELL);

    // A corner of each cell, clear of the printed count: white for none, full red for the
    // busiest, between for half of it; the cells' top and left sides are grey lines.
    using Rgb3 = std::array<uint8_t, 3>;
    EXPECT_EQ(Rgb(image, 4, 4), (Rgb3{255, 255, 255}));
    EXPECT_EQ(Rgb(image, CELL + 4, 4), (Rgb3{255, 128, 128}));
    EXPECT_EQ(Rgb(image, 4, CELL + 4), (Rgb3{255, 0, 0}));
    EXPECT_EQ(Rgb(image, CELL + 4, CELL + 4), (Rgb3{255, 255, 255}));
    EXPECT_EQ(Rgb(image, CELL, 10), (Rgb3{160, 160, 160}));
    EXPECT_EQ(Rgb(image, 10, CELL), (Rgb3{160, 160, 160}));
    // Every cell has its count printed; "10" takes more ink than "5".
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_GT(DarkPixels(image, column, row), 20) << column << ", " << row;
    EXPECT_GT(DarkPixels(image, 0, 1), DarkPixels(image, 1, 0));
}

TEST_F(HeatMapFileTest, NoPressesDrawAllWhite)
{
    const Engine::Image image =
        HeatMapFile::Draw(m_recorder->GridCounterData(), m_recorder->RecordGridSize());
    EXPECT_EQ(Rgb(image, CELL + 4, CELL + 4), (std::array<uint8_t, 3>{255, 255, 255}));
}

TEST_F(HeatMapFileTest, PythonDecodesTheText)
{
    Press(0, 0, 3);
    Press(1, 1, 300); // stops at 255
    const fs::path text = m_dir.Path() / "heat map.txt";
    std::string error;
    ASSERT_TRUE(HeatMapFile::Write(text.string(), *m_recorder, error)) << error;
    EXPECT_FALSE(fs::exists(text.string() + ".tmp"));
    EXPECT_FALSE(fs::exists(text.string() + ".png.tmp"));

    const std::string script = SQUAD_TEST_DATA_DIR "/../scripts/decode_heat_map.py";
    std::ostringstream command;
    command << "python3 '" << script << "' '" << text.string() << "' 030000ff 2 2 " << CELL;
    EXPECT_EQ(std::system(command.str().c_str()), 0) << command.str();
}

TEST_F(HeatMapFileTest, AFailedWriteSaysWhereAndLeavesNothing)
{
    const fs::path text = m_dir.Path() / "missing" / "heat.txt";
    std::string error;
    EXPECT_FALSE(HeatMapFile::Write(text.string(), *m_recorder, error));
    EXPECT_NE(error.find(text.string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(m_dir.Path() / "missing"));

    // A picture whose name is taken by a folder: the error names it, no temporary file stays.
    const fs::path blocked = m_dir.Path() / "blocked.txt";
    fs::create_directory(HeatMapFile::PicturePath(blocked.string()));
    fs::create_directory(HeatMapFile::PicturePath(blocked.string()) + "/keep");
    EXPECT_FALSE(HeatMapFile::Write(blocked.string(), *m_recorder, error));
    EXPECT_NE(error.find("blocked.txt.png"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(blocked.string() + ".png.tmp"));
}

} // namespace
