#pragma once
// A world for enemy tests: the squad world (components, real assets, a game manager, ground and
// soldiers) plus copies of the real enemy and ragdoll templates.

#include "game/Squad/SquadTestWorld.h"

#include "game/Enemies/Enemy.h"
#include "game/Enemies/EnemySpawner.h"
#include "game/Enemies/Ragdoll.h"
#include "game/Pools/PoolManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Quat.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <sstream>
#include <string>

namespace Squad::Testing
{

class EnemyTestWorld : public SquadTestWorld
{
protected:
    void SetUp() override
    {
        SquadTestWorld::SetUp();
        Prepare();
    }
    // A fresh world for the next case of a table, prepared as the first one was.
    void Reset()
    {
        Rebuild();
        Prepare();
    }
    // What each fixture puts in a fresh world.
    virtual void Prepare() {}

    static constexpr const char* SIZES[] = {"Small", "Large", "Giant"};

    static std::string EnemyTemplate(const std::string& size) { return "Prefabs/Enemies/" + size + "Enemy"; }
    static std::string RagdollTemplate(const std::string& size)
    {
        return "Prefabs/Ragdolls/" + size + "Ragdoll";
    }

    // A copy of a template's root component at that pose, in the active scene.
    template <class T>
    T* Copy(const std::string& path, const Engine::Vector3& position,
            const Engine::Quaternion& rotation = Engine::Quat::IDENTITY)
    {
        Engine::GameObject* original = Engine::Resources::Load<Engine::GameObject>(path);
        EXPECT_NE(original, nullptr) << path;
        if (!original)
            return nullptr;
        Engine::GameObject* copy = Engine::Instantiate(original, position, rotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    Enemy* MakeEnemy(const std::string& size, const Engine::Vector3& position,
                     const Engine::Quaternion& rotation = Engine::Quat::IDENTITY)
    {
        return Copy<Enemy>(EnemyTemplate(size), position, rotation);
    }
    Ragdoll* MakeRagdoll(const std::string& size, const Engine::Vector3& position,
                         const Engine::Quaternion& rotation = Engine::Quat::IDENTITY)
    {
        return Copy<Ragdoll>(RagdollTemplate(size), position, rotation);
    }
    static Ragdoll* RagdollOriginal(const std::string& size)
    {
        return Engine::Resources::Load<Ragdoll>(RagdollTemplate(size));
    }

    // Root objects written as scene JSON (the contents of "objects"), loaded and switched on.
    Engine::GameObject* Load(const std::string& objects)
    {
        Engine::SceneLoader::Prepared prepared;
        const Engine::LoadResult result = Engine::SceneLoader::PrepareFromText(
            "Enemies", "Scenes/Enemies.scene.json", "{\"objects\": [" + objects + "]}", -1, prepared);
        EXPECT_TRUE(result) << result.Error();
        if (!result || prepared.roots.empty())
            return nullptr;
        Engine::SceneLoader::Activate(prepared);
        return &*prepared.roots.front();
    }

    // The stage's pool manager, from its real template.
    PoolManager* MakePools() { return Copy<PoolManager>("Prefabs/Pools/PoolManager", Engine::Vector3(0.0f)); }

    // A spawner at that point with its fields given as JSON.
    EnemySpawner* MakeSpawner(const Engine::Vector3& position, const std::string& fields)
    {
        std::ostringstream text;
        text << R"({"name": "Spawner", "transform": {"position": [)" << position.x << ", " << position.y
             << ", " << position.z << R"(]}, "components": [{"type": "EnemySpawner", "fields": )" << fields
             << "}]}";
        Engine::GameObject* root = Load(text.str());
        return root ? root->GetComponent<EnemySpawner>() : nullptr;
    }

    // A key pressed at the next frame and released at the one after; runs both frames.
    void Press(Engine::KeyCode key)
    {
        if (!Engine::InputSystem::Get().HasSource(&m_input))
            Engine::InputSystem::Get().AddSource(&m_input);
        const int64_t next = Engine::Time::FrameCount() + 1;
        m_input.KeyDown(next, key);
        m_input.KeyUp(next + 1, key);
        Frames(2);
    }

    Engine::ScriptedInputSource m_input;
};

} // namespace Squad::Testing
