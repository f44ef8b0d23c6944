/*
 * Clones a model cell once for each live participant and stacks the copies downwards. The first
 * Update calls Build, which reads the ranking manager as it stands at that moment and keeps the
 * rows it makes in m_rows.
 */
#include "framework/gameplay/Ranking/RankingWidget.h"

#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "framework/gameplay/Ranking/RankingCell.h"
#include "framework/gameplay/Ranking/RankingManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace MWGameplay
{

void RankingWidget::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_cellModel", m_cellModel);
    fields.Field("m_layout", m_layout);
}

void RankingWidget::Update()
{
    if (m_built)
        return;
    // Set before building, so a build that stops early, for want of a model, layout or manager, is
    // not tried again and logs its error once.
    m_built = true;
    Build();
}

void RankingWidget::Build()
{
    RankingCell* model = m_cellModel.Get();
    Engine::RectTransform* layout = m_layout.Get();
    if (!model || !layout)
    {
        Engine::Log::Error("RankingWidget '" + GetGameObject()->Name() + "' needs a cell model and a layout");
        return;
    }
    const RankingManager* manager = RankingManager::IfExists();
    if (!manager)
        return;
    const Engine::RectTransform* modelRect = model->GetGameObject()->GetComponent<Engine::RectTransform>();
    const Engine::Vector2 origin = modelRect ? modelRect->AnchoredPosition() : Engine::Vector2{0.0f, 0.0f};
    // Without a rect on the model the step is 0 and the rows are not spread out.
    const float step = modelRect ? modelRect->SizeDelta().y : 0.0f;

    m_rows.reserve(static_cast<size_t>(manager->Count()));
    for (int32_t i = 0; i < manager->Count(); ++i)
    {
        const RankedPlayer* player = manager->At(i);
        // A skipped participant leaves a gap, since i still advances. With a model at y -20 and a
        // height of 50, index 2 lands at -120 either way.
        if (!player)
            continue;
        RankingCell* row = Engine::Instantiate(model, layout->GetGameObject()->GetTransform());
        if (!row)
            continue;
        Engine::GameObject* rowObject = row->GetGameObject();
        rowObject->SetActive(true);
        if (Engine::RectTransform* rect = rowObject->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({origin.x, origin.y - step * static_cast<float>(i)});
        row->Init(*player, i);
        m_rows.emplace_back(row);
    }
}

} // namespace MWGameplay
