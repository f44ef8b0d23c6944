#pragma once
// What the game's benchmarks share: a fresh world set up as a stage is (every component type,
// the built-in assets, the scene manager, a game manager and a walkable square), and a timer
// of the steps within each frame. Include it in one source file of a program, after
// AllocationCounter.h.

#include "AllocationCounter.h"

#include "game/Flow/GameManager.h"
#include "game/GameComponents.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/FrameSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <chrono>
#include <cstdint>

namespace Bench
{

inline void BuildGameWorld(float mapSize)
{
    Engine::World::Get().Reset();
    RegisterAllComponents();
    Engine::AssetDatabase::SetDefaultRoot();
    Engine::SceneManager::Install();
    Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    Engine::GameObject* stage = Engine::GameObject::Create("Stage");
    auto* floor = stage->AddComponent<Engine::NavMeshGeometry>();
    floor->SetShape(Engine::NavMeshShape::PLANE);
    floor->SetSize(Engine::Vector3(mapSize, 0.0f, mapSize));
    stage->AddComponent<Engine::NavMeshSurface>()->BuildNavMesh();
}

// Times the steps of every frame through markers between the world's steps: the physics step,
// the game logic (from the end of input, through every behaviour's Update and the routines, to
// the start of navigation) and the navigation step, and counts the logic's allocations. Add()
// after each measured frame; the averages are per added frame.
class StepTimer
{
public:
    StepTimer()
    {
        m_first.physicsStart = &m_last.physicsStart;
        Engine::World& world = Engine::World::Get();
        world.AddSystem(&m_first, -1'000'000);
        world.AddSystem(&m_last, 1'000'000);
    }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

    void Add()
    {
        m_logic += Micros(m_last.inputEnd, m_first.navigationStart);
        m_navigation += Micros(m_first.navigationStart, m_last.navigationEnd);
        m_physics += m_last.framePhysics;
        m_logicAllocations += m_first.navigationStartAllocations - m_last.inputEndAllocations;
        ++m_frames;
    }

    double LogicMicros() const { return m_logic / Frames(); }
    double NavigationMicros() const { return m_navigation / Frames(); }
    double PhysicsMicros() const { return m_physics / Frames(); }
    double LogicAllocations() const { return static_cast<double>(m_logicAllocations) / Frames(); }

private:
    using Clock = std::chrono::steady_clock;

    // The first system of its steps.
    struct First final : Engine::FrameSystem
    {
        Clock::time_point navigationStart;
        Clock::time_point* physicsStart = nullptr; // the last marker's
        uint64_t navigationStartAllocations = 0;
        void PhysicsStep(float) override { *physicsStart = Clock::now(); }
        void StepNavigation() override
        {
            navigationStart = Clock::now();
            navigationStartAllocations = AllocationCount();
        }
    };
    // The last system of its steps.
    struct Last final : Engine::FrameSystem
    {
        Clock::time_point physicsStart, inputEnd, navigationEnd;
        uint64_t inputEndAllocations = 0;
        // The physics step runs as often as fixed steps fall due: none, once or more a frame.
        double stepsPhysics = 0.0;
        double framePhysics = 0.0;
        void PhysicsStep(float) override { stepsPhysics += Micros(physicsStart, Clock::now()); }
        void ProcessInput() override
        {
            framePhysics = stepsPhysics; // the physics steps come before input in a frame
            stepsPhysics = 0.0;
            inputEnd = Clock::now();
            inputEndAllocations = AllocationCount();
        }
        void StepNavigation() override { navigationEnd = Clock::now(); }
    };

    static double Micros(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double, std::micro>(to - from).count();
    }
    double Frames() const { return m_frames > 0 ? static_cast<double>(m_frames) : 1.0; }

    First m_first;
    Last m_last;
    double m_logic = 0.0;
    double m_navigation = 0.0;
    double m_physics = 0.0;
    uint64_t m_logicAllocations = 0;
    int64_t m_frames = 0;
};

} // namespace Bench
