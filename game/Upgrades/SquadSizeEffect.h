#pragma once
// The squad-size upgrade in play: a stage that is waiting to be played gets the extra soldiers
// the upgrade's value asks for, copies of the soldier template placed around the first soldier
// and parented to the stage, so that they leave with it. Buying a level on the start screen adds
// the new soldier at once; a stage that has started keeps the squad it has.

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Player;

class SquadSizeEffect
{
public:
    static constexpr std::string_view SOLDIER_TEMPLATE = "Prefabs/Units/Soldier";
    // A bound on what a value may ask for, whatever the curve says.
    static constexpr int32_t MAX_EXTRA_SOLDIERS = 12;

    // The whole soldiers a value stands for, within [0, MAX_EXTRA_SOLDIERS].
    static int32_t ExtraSoldiersFor(float value);

    // Tops the waiting stage up to `wanted` extra soldiers (never removes any).
    void Refresh(int32_t wanted, const std::vector<Engine::Ref<Player>>& squad);
    int32_t SpawnedForStage() const { return m_spawned; }

private:
    Engine::Ref<Engine::Transform> m_stageRoot;
    int32_t m_spawned = 0;
};
