/*
 * Turns the upgrade's value into a count of soldiers and adds the missing ones to the stage. The
 * parent of the first squad member identifies the stage, and m_spawned counts the copies made for
 * it, so repeated calls add only the difference.
 */
#include "game/Upgrades/SquadSizeEffect.h"

#include "game/Squad/Player.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float SQUAD_RING_START = 1.1f;
constexpr float SQUAD_RING_STEP = 0.3f;
constexpr float SQUAD_GOLDEN_ANGLE = 2.39996323f; // radians; spreads the copies evenly
} // namespace

// Rounds to the nearest whole soldier: 0.4 gives 0, 2.5 gives 3 and 40 gives 12. NaN, infinity and
// negative values give 0, and the bound is applied before the cast so that a huge value cannot
// overflow it.
int32_t SquadSizeEffect::ExtraSoldiersFor(float value)
{
    if (!std::isfinite(value) || value <= 0.0f)
        return 0;
    return static_cast<int32_t>(std::min(std::round(value), static_cast<float>(MAX_EXTRA_SOLDIERS)));
}

void SquadSizeEffect::Refresh(int32_t wanted, const std::vector<Engine::Ref<Player>>& squad)
{
    const Player* first = squad.empty() ? nullptr : squad.front().Get();
    Engine::Transform* root = first ? first->GetTransform()->Parent() : nullptr;
    if (!root)
        return;
    if (root != m_stageRoot.Get())
    {
        m_stageRoot = root; // a new stage: none of its soldiers are ours yet
        m_spawned = 0;
    }
    if (m_spawned >= wanted)
        return;
    Engine::GameObject* soldier = Engine::Resources::Load<Engine::GameObject>(SOLDIER_TEMPLATE);
    if (!soldier)
        return;
    const Engine::Vector3 centre = first->GetTransform()->Position();
    const Engine::Quaternion rotation = first->GetTransform()->Rotation();
    for (; m_spawned < wanted; ++m_spawned)
    {
        // Each copy turns by the golden angle and steps outwards, along world axes: copy 0 stands
        // at (0, 0, -1.1) from the first soldier, copy 1 at about (0.95, 0, 1.03).
        const float angle = SQUAD_GOLDEN_ANGLE * static_cast<float>(m_spawned);
        const float radius = SQUAD_RING_START + SQUAD_RING_STEP * static_cast<float>(m_spawned);
        const Engine::Vector3 offset(std::sin(angle) * radius, 0.0f, -std::cos(angle) * radius);
        Engine::GameObject* copy = Engine::Instantiate(soldier, centre + offset, rotation, root);
        if (!copy)
        {
            Engine::Log::Error("SquadSizeEffect: could not copy '" + std::string(SOLDIER_TEMPLATE) + "'");
            // Leaves before m_spawned is raised, so the next call tries the same place again.
            return;
        }
    }
}
