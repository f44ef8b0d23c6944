// The soldier's animation operations against the real hostage controller (it has every state):
// each plays its own state, and asking again for the state already playing neither restarts it
// nor registers a second finish action.

#include "support/TestWorld.h"

#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "game/Squad/PlayerAnimationHandler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/GameObject.h"

#include <functional>
#include <string>

namespace
{

using Action = PlayerAnimationHandler::Action;
using H = PlayerAnimationHandler;

// Runs a handler's operations on a unit with a real animator controller and checks what a repeated
// request does. MakeUnit assembles the unit and leaves its animator and helper in the fixture,
// where the test uses them to set a starting state and to see what plays. Each table row then asks
// for its state twice and counts the finish actions that arrive.
class PlayerAnimationHandlerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Components have to be registered and the asset root set before MakeUnit adds an animator
        // and loads its controller.
        Engine::RegisterEngineComponents();
        Engine::AssetDatabase::SetDefaultRoot();
    }

    PlayerAnimationHandler* MakeUnit()
    {
        Engine::GameObject* unit = Engine::GameObject::Create("unit");
        m_animator = unit->AddComponent<Engine::Animator>();
        m_animator->SetController(Engine::Resources::Load<Engine::AnimatorController>("Animations/Hostage"));
        m_helper = unit->AddComponent<MWGameplay::AnimatorHelper>();
        m_helper->SetStates({H::ANIM_RUN, H::ANIM_SHOOTING_RUN, H::ANIM_IDLE, H::ANIM_SHOOTING,
                             H::ANIM_NEW_STATE, H::ANIM_HOSTAGE_IDLE, H::ANIM_HOSTAGE_GETUP, H::ANIM_IDLE_01,
                             H::ANIM_JUMP_DOWN, H::ANIM_JUMP_ON_AIR, H::ANIM_JUMP_UP});
        // Added last, so the animator with its controller and the helper with its states are
        // already on the unit.
        return unit->AddComponent<PlayerAnimationHandler>();
    }

    // Both belong to the unit made last; another MakeUnit call overwrites them.
    Engine::Animator* m_animator = nullptr;
    MWGameplay::AnimatorHelper* m_helper = nullptr;
};

TEST_F(PlayerAnimationHandlerTest, AskingAgainForThePlayingStateDoesNotRestartIt)
{
    struct Case
    {
        const char* state;
        // Gives the operations one signature; those that take no finish action drop the one they
        // are handed.
        std::function<bool(H&, Action)> play;
        bool reportsItsEnd;
    };
    const Case cases[] = {
        {H::ANIM_RUN, [](H& h, Action) { return h.Run(); }, false},
        {H::ANIM_SHOOTING_RUN, [](H& h, Action) { return h.ShootRun(); }, false},
        {H::ANIM_IDLE, [](H& h, Action) { return h.Idle(); }, false},
        {H::ANIM_SHOOTING, [](H& h, Action) { return h.ShootIdle(); }, false},
        {H::ANIM_HOSTAGE_IDLE, [](H& h, Action) { return h.HostageIdle(); }, false},
        {H::ANIM_HOSTAGE_GETUP, [](H& h, Action done) { return h.HostageGetup(std::move(done)); }, true},
        {H::ANIM_JUMP_DOWN, [](H& h, Action) { return h.JumpDown(); }, false},
        {H::ANIM_JUMP_ON_AIR, [](H& h, Action) { return h.InAir(); }, false},
        {H::ANIM_JUMP_UP, [](H& h, Action done) { return h.JumpUp(std::move(done)); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        PlayerAnimationHandler* handler = MakeUnit();
        // From a state no operation plays.
        ASSERT_TRUE(m_helper->Play(H::ANIM_IDLE_01));
        Frames(3);
        int finished = 0;
        ASSERT_TRUE(c.play(*handler, [&finished] { ++finished; }));
        // Leaves up to 20 frames for the change of state and stops as soon as it is there; the
        // assertion below catches a state that never came.
        for (int i = 0; i < 20 && !m_animator->GetCurrentStateInfo(0).IsName(c.state); ++i)
            Frame();
        ASSERT_TRUE(m_animator->GetCurrentStateInfo(0).IsName(c.state));

        // Normalised time grows while a state plays, and a restart would set it back to the
        // beginning.
        const float before = m_animator->GetCurrentStateInfo(0).normalizedTime;
        // Adding 100 instead of 1 shows which action ran: 1 means the first alone, 100 the second
        // alone and 101 both.
        EXPECT_FALSE(c.play(*handler, [&finished] { finished += 100; }));
        Frame();
        EXPECT_TRUE(m_animator->GetCurrentStateInfo(0).IsName(c.state));
        EXPECT_GT(m_animator->GetCurrentStateInfo(0).normalizedTime, before) << "not restarted";
        Frames(100);
        EXPECT_EQ(finished, c.reportsItsEnd ? 1 : 0) << "only the first call's action, once";
    }
}

} // namespace
