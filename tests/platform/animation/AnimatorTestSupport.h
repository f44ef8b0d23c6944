#pragma once
// A small controller for the animator tests and a fixture with one animated unit.
//
// Base Layer: idle (1 s, loops; -> attack on trigger Attack; -> run when Speed > 0.5),
//             run (0.5 s, loops), jump (1 s), getup (no clip), lie (1 s, loops),
//             attack (0.5 s; -> idle at its end), slow (1 s at speed 0.5, loops)
// Upper:      aim (1 s, loops), recoil (0.2 s)
// Parameters: Speed float 0, Grounded bool true, Attack trigger, Kills int 3

#include "support/TestWorld.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

#include <memory>
#include <string>

namespace AnimatorTests
{

inline std::unique_ptr<Engine::AnimatorController> MakeController()
{
    using namespace Engine;
    AnimatorState idle{.name = "idle", .clipLength = 1.0f, .loop = true, .motion = "idle"};
    idle.transitions.push_back(AnimatorTransition{.destination = "attack",
                                                  .conditions = {AnimatorCondition{.parameter = "Attack"}}});
    idle.transitions.push_back(AnimatorTransition{
        .destination = "run",
        .conditions = {AnimatorCondition{
            .parameter = "Speed", .mode = AnimatorConditionMode::GREATER, .threshold = 0.5f}}});
    AnimatorState attack{.name = "attack", .clipLength = 0.5f, .motion = "attack"};
    attack.transitions.push_back(
        AnimatorTransition{.destination = "idle", .hasExitTime = true, .exitTime = 1.0f});

    AnimatorLayer base{.name = "Base Layer"};
    base.states = {
        idle,
        AnimatorState{.name = "run", .clipLength = 0.5f, .loop = true, .motion = "run"},
        AnimatorState{.name = "jump", .clipLength = 1.0f, .motion = "jump"},
        AnimatorState{.name = "getup", .clipLength = 0.0f},
        AnimatorState{.name = "lie", .clipLength = 1.0f, .loop = true, .motion = "lie down"},
        attack,
        AnimatorState{.name = "slow", .clipLength = 1.0f, .loop = true, .speed = 0.5f},
    };
    AnimatorLayer upper{.name = "Upper", .defaultWeight = 0.5f};
    upper.states = {
        AnimatorState{.name = "aim", .clipLength = 1.0f, .loop = true},
        AnimatorState{.name = "recoil", .clipLength = 0.2f},
    };
    return std::make_unique<AnimatorController>(
        std::vector<AnimatorLayer>{base, upper},
        std::vector<AnimatorParameter>{
            {.name = "Speed", .type = AnimatorParameterType::FLOAT},
            {.name = "Grounded", .type = AnimatorParameterType::BOOL, .defaultBool = true},
            {.name = "Attack", .type = AnimatorParameterType::TRIGGER},
            {.name = "Kills", .type = AnimatorParameterType::INT, .defaultInt = 3},
        });
}

class AnimatorWorld : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_controller = MakeController();
        m_unit = Engine::GameObject::Create("unit");
        m_animator = m_unit->AddComponent<Engine::Animator>();
        m_animator->SetController(m_controller.get());
    }

    // The name of the state a layer plays ("" for none, "?" for a state not in the test controller).
    std::string Current(int32_t layer = 0) { return NameOf(m_animator->GetCurrentStateInfo(layer)); }
    std::string Next(int32_t layer = 0) { return NameOf(m_animator->GetNextStateInfo(layer)); }
    float NormalizedTime(int32_t layer = 0) { return m_animator->GetCurrentStateInfo(layer).normalizedTime; }

    std::string NameOf(const Engine::AnimatorStateInfo& info) const
    {
        if (!info.valid)
            return "";
        for (const Engine::AnimatorLayer& layer : m_controller->m_layers)
            for (const Engine::AnimatorState& state : layer.states)
                if (info.IsName(state.name))
                    return state.name;
        return "?";
    }

    std::unique_ptr<Engine::AnimatorController> m_controller;
    Engine::GameObject* m_unit = nullptr;
    Engine::Animator* m_animator = nullptr;
};

} // namespace AnimatorTests
