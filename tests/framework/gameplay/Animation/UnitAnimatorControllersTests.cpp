// The units' animation controllers load cleanly and have every state the game asks for by name.

#include "support/TestWorld.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Resources.h"
#include "platform/core/Hash.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

namespace
{

class UnitAnimatorControllersTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Done before the test loads any controller.
        Engine::RegisterEngineComponents();
    }
};

// Each row is checked in turn: the controller loads, its states are on layer 0, the default state
// is current, and awaited states can end.
TEST_F(UnitAnimatorControllersTest, EveryRequestedStateIsOnTheBaseLayer)
{
    const std::vector<std::string> soldier = {"run",       "shooting run", "idle",
                                              "shooting",  "New State",    "idle_01",
                                              "jump down", "jump on air",  "jump up"};
    // The hostage needs all the soldier's states and two of its own, so a name added to the
    // soldier's list is required of both.
    std::vector<std::string> hostage = soldier;
    hostage.insert(hostage.end(), {"Hostage_Idle", "hostage_getup"});
    struct Unit
    {
        const char* controller;
        std::vector<std::string> states;
        const char* defaultState;
        // States whose end a finish action waits for: they play once, for a while.
        std::vector<std::string> awaited;
    };
    const Unit units[] = {
        {"Animations/Soldier", soldier, "idle", {"jump up"}},
        {"Animations/Hostage", hostage, "Hostage_Idle", {"jump up", "hostage_getup"}},
        {"Animations/SmallEnemy", {"New State", "enemy_01", "enemy_01 kick"}, "New State", {"enemy_01 kick"}},
        {"Animations/LargeEnemy",
         {"New State", "enemy_02 walk", "enemy_02 punch"},
         "New State",
         {"enemy_02 punch"}},
        {"Animations/GiantEnemy",
         {"New State", "enemy_03_Slow", "enemy_03 kick"},
         "New State",
         {"enemy_03 kick"}},
        {"Animations/Tank", {"New State", "recoil"}, "New State", {}},
    };
    for (const Unit& unit : units)
    {
        SCOPED_TRACE(unit.controller);
        auto* controller = Engine::Resources::Load<Engine::AnimatorController>(unit.controller);
        // A controller that fails to load ends the whole test, so the units after it are not
        // checked.
        ASSERT_NE(controller, nullptr);
        Engine::GameObject* object = Engine::GameObject::Create("unit");
        auto* animator = object->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        for (const std::string& state : unit.states)
            EXPECT_TRUE(animator->HasState(0, Engine::StringHash(state))) << state;
        // No frame has run yet, so the default state must be current as soon as the controller is
        // set.
        EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName(unit.defaultState));
        // A name missing from the layer would pass this loop unnoticed; it is caught above because
        // each awaited name is also in the unit's states.
        for (const std::string& name : unit.awaited)
            for (const Engine::AnimatorState& state : controller->m_layers[0].states)
            {
                if (state.name == name)
                {
                    // A clip without length would end at once, and a looping one would go on
                    // playing after its action.
                    EXPECT_TRUE(!state.loop && state.clipLength > 0.0f) << name;
                }
            }
        // The log is not cleared between units, so a message from one unit also fails the units
        // after it; the first trace that fails names the source.
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::WARNING), 0u);
    }
}

} // namespace
