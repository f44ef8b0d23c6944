#pragma once
// A ranking shown once: on its first update it makes one copy of m_cellModel per participant,
// in the ranking's current order, inside m_layout, and fills each with its participant and
// position. It never refreshes afterwards.
//
// The engine has no layout containers, so the widget stacks the rows itself: row i sits at the
// model's anchored position moved down by i times the model's height.

#include "framework/gameplay/Ranking/RankingCell.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace MWGameplay
{

class RankingWidget : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void SetCellModel(RankingCell* model) { m_cellModel = model; }
    void SetLayout(Engine::RectTransform* layout) { m_layout = layout; }
    // The rows made, in order.
    const std::vector<Engine::Ref<RankingCell>>& Rows() const { return m_rows; }
    bool IsBuilt() const { return m_built; }

protected:
    void Update() override;

private:
    void Build();

    Engine::Ref<RankingCell> m_cellModel;
    Engine::Ref<Engine::RectTransform> m_layout;
    std::vector<Engine::Ref<RankingCell>> m_rows;
    bool m_built = false;
};

} // namespace MWGameplay
