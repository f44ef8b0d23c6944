#pragma once
// A world for squad tests: every component registered, the real assets (the unit templates,
// their controllers, the tuning asset), a game manager holding the squad, and helpers that place
// units as a stage scene does, lay a walkable ground and set up the leader point.

#include "support/TestWorld.h"

#include "framework/gameplay/Input/MWVirtualJoystick.h"
#include "game/Flow/GameManager.h"
#include "game/GameComponents.h"
#include "game/Squad/FlockLeader.h"
#include "game/Squad/Player.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/SceneManager.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace Squad::Testing
{

class SquadTestWorld : public TestWorld
{
protected:
    static constexpr const char* SOLDIER = "Prefabs/Units/Soldier";
    static constexpr const char* HOSTAGE = "Prefabs/Units/Hostage";

    void SetUp() override
    {
        TestWorld::SetUp();
        Build();
    }

    // A fresh world again, for the next case of a table.
    void Rebuild()
    {
        World().Reset();
        World().SetClock(&m_clock);
        Build();
    }

    // One copy of a unit template in a scene of its own, the Player's fields overridden by
    // `playerFields` (a JSON object), as a stage places it.
    Player* Place(const char* unit, const Engine::Vector3& position, const std::string& playerFields = "{}")
    {
        std::ostringstream text;
        text << R"({"objects": [{"template": ")" << unit << R"(", "transform": {"position": [)" << position.x
             << ", " << position.y << ", " << position.z << R"(]}, "overrides": {"Player": )" << playerFields
             << "}}]}";
        Engine::SceneLoader::Prepared prepared;
        const Engine::LoadResult result = Engine::SceneLoader::PrepareFromText(
            "Units", "Scenes/Units.scene.json", text.str(), -1, prepared);
        EXPECT_TRUE(result) << result.Error();
        if (!result || prepared.roots.empty())
            return nullptr;
        Engine::SceneLoader::Activate(prepared);
        return prepared.roots.front()->GetComponent<Player>();
    }
    Player* Soldier(const Engine::Vector3& position, const std::string& fields = "{}")
    {
        return Place(SOLDIER, position, fields);
    }
    Player* Hostage(const Engine::Vector3& position, const std::string& fields = "{}")
    {
        return Place(HOSTAGE, position, fields);
    }

    // A walkable plane of `size` (x by z) around the origin.
    void MakeGround(const Engine::Vector2& size)
    {
        Engine::GameObject* root = Engine::GameObject::Create("Stage");
        root->AddComponent<Engine::NavMeshSurface>();
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->GetTransform()->SetParent(root->GetTransform(), false);
        auto* plane = ground->AddComponent<Engine::NavMeshGeometry>();
        plane->SetShape(Engine::NavMeshShape::PLANE);
        plane->SetSize(Engine::Vector3(size.x, 0.0f, size.y));
    }

    FlockLeader* MakeLeader(const Engine::Vector3& position)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Leader");
        object->GetTransform()->SetPosition(position);
        object->AddComponent<MWGameplay::MWVirtualJoystick>(); // the leader steers by it
        FlockLeader* leader = object->AddComponent<FlockLeader>();
        m_manager->PointToFollow = leader;
        return leader;
    }

    bool InSquad(const Player* player) const
    {
        const auto& squad = m_manager->ActivePlayers();
        return std::any_of(squad.begin(), squad.end(),
                           [player](const Engine::Ref<Player>& p) { return p.Get() == player; });
    }

    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }

    GameManager* m_manager = nullptr;

private:
    void Build()
    {
        RegisterAllComponents();
        Engine::AssetDatabase::SetDefaultRoot();
        Engine::SceneManager::Install();
        m_manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
};

} // namespace Squad::Testing
