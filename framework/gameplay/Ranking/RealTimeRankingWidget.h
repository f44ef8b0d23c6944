#pragma once
// A ranking kept live: fixed top rows (m_elements) and an optional extra row that keeps the
// local player visible when it ranks below them. It refreshes when it wakes and on every
// RankingChanged.
//
// A refresh fills fixed row i with participant i and hides the rows past the last participant
// (they are not filled). When the local player is not in the fixed rows, the extra row shows
// it with its own position; when there is no local player at all, the extra row is hidden
// rather than left showing an old participant.

#include "framework/gameplay/Ranking/RankingCell.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace MWGameplay
{

class RealTimeRankingWidget : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    void UpdateScore();

    void SetElements(std::vector<Engine::Ref<RankingCell>> elements) { m_elements = std::move(elements); }
    void SetExtraElement(RankingCell* extra) { m_extraElement = extra; }
    const std::vector<Engine::Ref<RankingCell>>& Elements() const { return m_elements; }
    RankingCell* ExtraElement() const { return m_extraElement.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void ShowRow(RankingCell* row, bool show);
    void UpdateExtraRow(bool playerShown);

    std::vector<Engine::Ref<RankingCell>> m_elements;
    Engine::Ref<RankingCell> m_extraElement; // space for a local player not in the fixed rows
    bool m_subscribed = false;
};

} // namespace MWGameplay
