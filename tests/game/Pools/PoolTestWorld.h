#pragma once
// A world for pool, weapon and shot tests: the squad world (components, real assets, a game
// manager) plus a copy of the shipped pool keeper template and enemies from the real templates.

#include "game/Squad/SquadTestWorld.h"

#include "game/Enemies/Enemy.h"
#include "game/Pools/PoolManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Quat.h"
#include "platform/scene/World.h"

#include <string>

namespace Squad::Testing
{

class PoolTestWorld : public SquadTestWorld
{
protected:
    static constexpr const char* POOL_MANAGER = "Prefabs/Pools/PoolManager";

    // A copy of a template's root object at that position, in the active scene.
    static Engine::GameObject* Copy(const std::string& path, const Engine::Vector3& position)
    {
        Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(path);
        EXPECT_NE(original, nullptr) << path;
        return original ? Engine::Instantiate(original, position, Engine::Quat::IDENTITY) : nullptr;
    }
    static PoolManager* MakePools()
    {
        Engine::GameObject* copy = Copy(POOL_MANAGER, Engine::Vector3(0.0f));
        return copy ? copy->GetComponent<PoolManager>() : nullptr;
    }
    // "Small", "Large" or "Giant".
    static Enemy* MakeEnemy(const Engine::Vector3& position, const std::string& size = "Small")
    {
        Engine::GameObject* copy = Copy("Prefabs/Enemies/" + size + "Enemy", position);
        return copy ? copy->GetComponent<Enemy>() : nullptr;
    }
};

} // namespace Squad::Testing
