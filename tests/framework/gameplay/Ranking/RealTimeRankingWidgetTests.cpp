/*
 * Builds ranking rows by hand, fills the ranking with participants and compares the texts the rows
 * show with the expected standings. The live widget redraws whenever the ranking announces a
 * change and uses its extra row for a local player who ranks below the fixed rows. The static list
 * copies a model row once per participant on its first update and then stays as it is. In both
 * cases the field must be sorted by a frame before the widget reads it.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "framework/gameplay/Ranking/RankingCell.h"
#include "framework/gameplay/Ranking/RankingManager.h"
#include "framework/gameplay/Ranking/RankingWidget.h"
#include "framework/gameplay/Ranking/RealTimeRankingWidget.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <string>
#include <vector>

using MWGameplay::RankedPlayer;
using MWGameplay::RankingCell;
using MWGameplay::RankingManager;
using MWGameplay::RankingWidget;
using MWGameplay::RealTimeRankingWidget;

namespace
{
// A row with its name, points and position texts, and its background and icon.
RankingCell* MakeRankingRow(const std::string& name, Engine::Transform* parent)
{
    // The size matters to the static list test: rows copied from this one are stacked by its
    // height of 40.
    Engine::GameObject* row = Engine::GameObject::Create(name);
    Engine::RectTransform::Require(*row)->SetSizeDelta({300.0f, 40.0f});
    if (parent)
        row->GetTransform()->SetParent(parent);
    auto* cell = row->AddComponent<RankingCell>();
    auto* background = row->AddComponent<Engine::UiImage>();
    Engine::Text* texts[3];
    // The order of the children is relied on by ShownRankingRow: child 0 is the name, child 1 the
    // points, child 2 the position, and the icon follows as child 3. Adding a child earlier would
    // make it read the wrong text.
    for (Engine::Text*& text : texts)
    {
        Engine::GameObject* child = Engine::GameObject::Create(name + "-text");
        child->GetTransform()->SetParent(row->GetTransform());
        text = child->AddComponent<Engine::Text>();
    }
    Engine::GameObject* icon = Engine::GameObject::Create(name + "-icon");
    icon->GetTransform()->SetParent(row->GetTransform());
    cell->SetTexts(texts[0], texts[1], texts[2]);
    cell->SetImages(background, icon->AddComponent<Engine::UiImage>());
    return cell;
}

struct RankingRowText
{
    std::string name;
    std::string position;
};

// Reads what a player would see from the row's text components and not from the cell. Only the
// row's own active flag is checked, so an inactive parent does not make it count as hidden.
RankingRowText ShownRankingRow(const RankingCell* cell)
{
    const Engine::GameObject* row = cell->GetGameObject();
    if (!row->ActiveSelf())
        return {"(hidden)", ""};
    const auto* name = row->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Engine::Text>();
    const auto* position = row->GetTransform()->GetChild(2)->GetGameObject()->GetComponent<Engine::Text>();
    return {name->GetText(), position->GetText()};
}

class RealTimeRankingWidgetTest : public Squad::Testing::TestWorld
{
protected:
    // A field of `count` participants scored count..1, the local player at `playerPosition`
    // (or none when negative); then a widget with three fixed rows and an extra row.
    void MakeField(int32_t count, int32_t playerPosition)
    {
        // Participant i gets 100 - i points, so the index is also the rank: a field of 5 runs from
        // 100 down to 96. The AI names keep their index too, so with the local player at 1 the
        // field reads AI1, You, AI3.
        for (int32_t i = 0; i < count; ++i)
        {
            // A negative playerPosition equals no index, which leaves the field without a local
            // player.
            const bool local = i == playerPosition;
            auto* player = Engine::GameObject::Create("P")->AddComponent<RankedPlayer>();
            player->Init(local ? "You" : "AI" + std::to_string(i + 1), local);
            player->SetPoints(100 - i);
        }
        // Sorts the field, so a widget created afterwards finds final positions on its first
        // refresh.
        Frame();
    }
    RealTimeRankingWidget* MakeWidget(int32_t fixedRows, bool withExtra)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Widget");
        // Kept inactive while it is put together. On an active object the widget would wake as
        // soon as it is added, before it has its rows.
        object->SetActive(false);
        std::vector<Engine::Ref<RankingCell>> rows;
        for (int32_t i = 0; i < fixedRows; ++i)
            rows.emplace_back(MakeRankingRow("Row" + std::to_string(i), object->GetTransform()));
        RankingCell* extra = withExtra ? MakeRankingRow("Extra", object->GetTransform()) : nullptr;
        auto* widget = object->AddComponent<RealTimeRankingWidget>();
        widget->SetElements(std::move(rows));
        widget->SetExtraElement(extra);
        object->SetActive(true); // wakes: subscribes and refreshes
        return widget;
    }
    // Turns each row into one text such as "AI2 2", or "(hidden)" alone when the row is off. The
    // extra row is appended with its own prefix, and a widget without one adds no entry at all.
    std::vector<std::string> Rows(const RealTimeRankingWidget* widget)
    {
        std::vector<std::string> shown;
        for (const auto& row : widget->Elements())
        {
            const RankingRowText text = ShownRankingRow(row.Get());
            shown.push_back(text.name + (text.position.empty() ? "" : " " + text.position));
        }
        if (!widget->ExtraElement())
            return shown;
        const RankingRowText extra = ShownRankingRow(widget->ExtraElement());
        shown.push_back("extra: " + extra.name + (extra.position.empty() ? "" : " " + extra.position));
        return shown;
    }
};

TEST_F(RealTimeRankingWidgetTest, KeepsTheLocalPlayerVisibleWhereverItRanks)
{
    struct Case
    {
        int32_t playerPosition;
        std::vector<std::string> expected;
    };
    // playerPosition counts from 0 while the rows show positions from 1. With three fixed rows,
    // positions 0 to 2 fit among them; from 3 on the extra row takes over, so 3 is shown there as
    // "You 4".
    const Case cases[] = {
        {0, {"You 1", "AI2 2", "AI3 3", "extra: (hidden)"}},
        {1, {"AI1 1", "You 2", "AI3 3", "extra: (hidden)"}},
        {2, {"AI1 1", "AI2 2", "You 3", "extra: (hidden)"}},
        {3, {"AI1 1", "AI2 2", "AI3 3", "extra: You 4"}},
        {4, {"AI1 1", "AI2 2", "AI3 3", "extra: You 5"}},
        {-1, {"AI1 1", "AI2 2", "AI3 3", "extra: (hidden)"}},
    };
    for (const Case& c : cases)
    {
        // Each case needs a field of its own, as participants left from the case before would be
        // ranked along with the new ones. The fixture's clock is set again after the reset.
        World().Reset();
        World().SetClock(&m_clock);
        MakeField(5, c.playerPosition);
        EXPECT_EQ(Rows(MakeWidget(3, true)), c.expected) << "local player at " << c.playerPosition;
    }
}

TEST_F(RealTimeRankingWidgetTest, HidesSurplusRowsAndFollowsEachChange)
{
    MakeField(2, 1);
    RealTimeRankingWidget* widget = MakeWidget(4, true);
    EXPECT_EQ(Rows(widget),
              (std::vector<std::string>{"AI1 1", "You 2", "(hidden)", "(hidden)", "extra: (hidden)"}));

    RankingManager::Instance()->At(1)->AddPoints(50); // the local player takes the lead
    // The local player goes from 99 to 149 and passes AI1 at 100. One frame is enough for both the
    // sort and the redraw.
    Frame();
    EXPECT_EQ(Rows(widget),
              (std::vector<std::string>{"You 1", "AI1 2", "(hidden)", "(hidden)", "extra: (hidden)"}));

    Engine::Destroy(widget->GetGameObject());
    Frame();
    // Causes one more announcement with the widget gone; a subscription left behind would be
    // called on a destroyed object here.
    RankingManager::Instance()->At(0)->AddPoints(1);
    Frame(); // the destroyed widget has left RankingChanged
}

TEST_F(RealTimeRankingWidgetTest, WorksWithoutAnExtraRow)
{
    // The local player is last of five and only two rows exist, so it is not shown anywhere and
    // the missing extra row must be tolerated.
    MakeField(5, 4);
    EXPECT_EQ(Rows(MakeWidget(2, false)), (std::vector<std::string>{"AI1 1", "AI2 2"}));
}

TEST_F(RealTimeRankingWidgetTest, TheStaticListIsBuiltOnceOnItsFirstUpdate)
{
    MakeField(3, 2);
    Engine::GameObject* object = Engine::GameObject::Create("List");
    auto* layout = Engine::RectTransform::Require(*object);
    RankingCell* model = MakeRankingRow("Model", object->GetTransform());
    // The model itself stays hidden, yet the rows made from it have to be active, or the names
    // below would read "(hidden)".
    model->GetGameObject()->SetActive(false);
    auto* widget = object->AddComponent<RankingWidget>();
    widget->SetCellModel(model);
    widget->SetLayout(layout);
    Frame();
    ASSERT_EQ(widget->Rows().size(), 3u);
    std::vector<std::string> names;
    for (const auto& row : widget->Rows())
        names.push_back(ShownRankingRow(row.Get()).name + " " + ShownRankingRow(row.Get()).position);
    EXPECT_EQ(names, (std::vector<std::string>{"AI1 1", "AI2 2", "You 3"}));
    const auto* third = widget->Rows()[2].Get()->GetGameObject()->GetComponent<Engine::RectTransform>();
    // The third row sits two heights below the first: 2 * 40 = 80, negative because y points up.
    EXPECT_FLOAT_EQ(third->AnchoredPosition().y, -80.0f) << "rows are stacked by the model's height";

    // The local player now has 598 points and leads the ranking, but the first row keeps the name
    // it was built with.
    RankingManager::Instance()->At(2)->AddPoints(500);
    Frames(2);
    EXPECT_EQ(ShownRankingRow(widget->Rows()[0].Get()).name, "AI1") << "the static list does not refresh";
    EXPECT_EQ(widget->Rows().size(), 3u);
}

} // namespace
