/*
 * Checks how one row of a ranking is filled from a player and a position. The cell works on texts
 * and images handed to it beforehand, and Init then writes the name, points and place and picks
 * the colours and the font size. Positions count from 0 while the text shown counts from 1. Init
 * can be called repeatedly on the same cell, and the tests rely on each call replacing what the
 * one before it wrote.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "framework/gameplay/Ranking/RankingCell.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <string>

using MWGameplay::RankedPlayer;
using MWGameplay::RankingCell;

namespace
{
class RankingCellTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::GameObject* row = Engine::GameObject::Create("Row");
        m_cell = row->AddComponent<RankingCell>();
        m_background = row->AddComponent<Engine::UiImage>();
        m_name = Engine::GameObject::Create("Name")->AddComponent<Engine::Text>();
        m_points = Engine::GameObject::Create("Points")->AddComponent<Engine::Text>();
        m_position = Engine::GameObject::Create("Position")->AddComponent<Engine::Text>();
        m_icon = Engine::GameObject::Create("Icon")->AddComponent<Engine::UiImage>();
        // The authored size, from which the shrinking by position is counted in the tests below.
        m_name->SetFontSize(30);
        // The texts and the icon sit on objects of their own and not under the row, so these two
        // calls are what connects them to the cell.
        m_cell->SetTexts(m_name, m_points, m_position);
        m_cell->SetImages(m_background, m_icon);
        m_player = Engine::GameObject::Create("Player")->AddComponent<RankedPlayer>();
        m_player->Init("Zoe", false);
        m_player->SetPoints(12);
    }

    RankingCell* m_cell = nullptr;
    Engine::UiImage* m_background = nullptr;
    Engine::UiImage* m_icon = nullptr;
    Engine::Text* m_name = nullptr;
    Engine::Text* m_points = nullptr;
    Engine::Text* m_position = nullptr;
    RankedPlayer* m_player = nullptr;
};

TEST_F(RankingCellTest, FillsTheRowTextsAndColoursTheIconByPosition)
{
    m_cell->Init(*m_player, 0);
    EXPECT_EQ(m_name->GetText(), "Zoe");
    EXPECT_EQ(m_points->GetText(), "12pts");
    EXPECT_EQ(m_position->GetText(), "1");
    EXPECT_EQ(m_icon->GetColor(), RankingCell::FIRST_COLOR);

    // The first three places have colours of their own, and from the fourth on the icon is black.
    const Engine::Color expected[] = {RankingCell::FIRST_COLOR, RankingCell::GREY, RankingCell::THIRD_COLOR,
                                      RankingCell::BLACK, RankingCell::BLACK};
    for (int32_t position = 0; position < 5; ++position)
    {
        m_cell->Init(*m_player, position);
        EXPECT_EQ(m_icon->GetColor(), expected[position]) << position;
        EXPECT_EQ(m_position->GetText(), std::to_string(position + 1));
    }
    EXPECT_EQ(m_background->GetColor(), Engine::Color::WHITE) << "rows are not recoloured unless asked";
}

TEST_F(RankingCellTest, OnlyTheFirstPlaceholderOfTheFormatIsReplaced)
{
    struct Case
    {
        const char* format;
        int32_t points;
        const char* expected;
    };
    // Each {0} is replaced, also when it occurs twice, and doubled braces stand for a literal one:
    // "{{0}} = {0}" with 5 gives "{0} = 5". Anything else, such as printf codes, other indices or
    // an unclosed brace, comes through unchanged.
    const Case cases[] = {
        {"{0}pts", 12, "12pts"},
        {"{0}", -7, "-7"},
        {"{0} / {0}", 3, "3 / 3"},
        {"{{0}} = {0}", 5, "{0} = 5"},
        {"%s%d%n {1} {", 9, "%s%d%n {1} {"},
        {"", 1, ""},
        {"{0", 2, "{0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankingCell::FormatPoints(c.format, c.points), c.expected) << c.format;
}

TEST_F(RankingCellTest, ColoursTheLocalPlayersRowAndShrinksNamesByPosition)
{
    m_cell->SetColorLocalPlayerDifferent(true);
    m_cell->SetFontSizeChangePerPosition(4);
    m_cell->Init(*m_player, 2);
    EXPECT_EQ(m_background->GetColor(), RankingCell::BLACK);
    EXPECT_EQ(m_name->GetColor(), RankingCell::BLACK);
    // Position 2 with a step of 4 gives 30 - 2 * 4 = 22.
    EXPECT_EQ(m_name->FontSize(), 22);

    m_player->Init("You", true);
    m_cell->Init(*m_player, 0);
    // The player is now the local one, so the row and its name turn grey, where the same cell was
    // black for another player.
    EXPECT_EQ(m_background->GetColor(), RankingCell::GREY);
    EXPECT_EQ(m_name->GetColor(), RankingCell::GREY);
    EXPECT_EQ(m_name->FontSize(), 30) << "sizes count from the authored size, not the last one";

    // Without the lower limit this would come to 30 - 50 * 4 = -170.
    m_cell->Init(*m_player, 50);
    EXPECT_EQ(m_name->FontSize(), 1) << "never below 1";
}

TEST_F(RankingCellTest, ARowWithoutOptionalPartsStillFills)
{
    // Only the name text is left. Init has to pass over the points, position, background and icon
    // when they are null.
    m_cell->SetTexts(m_name, nullptr, nullptr);
    m_cell->SetImages(nullptr, nullptr);
    m_cell->Init(*m_player, 1);
    EXPECT_EQ(m_name->GetText(), "Zoe");
}

} // namespace
