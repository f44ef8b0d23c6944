// Each enemy size plays its own states from the real templates and controllers: a state is
// restarted even while it plays, and the attack's finish action runs once, when the attack clip
// has run to its end.

#include "EnemyTestWorld.h"

#include "game/Enemies/EnemyAnimationHandler.h"
#include "game/Enemies/GiantEnemyAnimation.h"
#include "game/Enemies/LargeEnemyAnimation.h"
#include "game/Enemies/SmallEnemyAnimation.h"
#include "platform/animation/Animator.h"

#include <string>

using Engine::Vector3;

namespace
{

class EnemyAnimationHandlerTest : public Squad::Testing::EnemyTestWorld
{
protected:
    // Each call overwrites the same static copy, so two returned references always show the same,
    // latest state. To compare two moments, copy the value out first, as the test below does with
    // normalizedTime.
    static const Engine::AnimatorStateInfo& State(Enemy* enemy)
    {
        static Engine::AnimatorStateInfo info;
        info = enemy->GetGameObject()->GetComponent<Engine::Animator>()->GetCurrentStateInfo(0);
        return info;
    }
};

TEST_F(EnemyAnimationHandlerTest, EachSizePlaysItsStatesAndRestartsThemWhilePlaying)
{
    struct Case
    {
        const char* size;
        const char* idle;
        const char* run;
        const char* attack;
        float attackLength; // the controller's clip length
    };
    const Case cases[] = {
        {"Small", SmallEnemyAnimation::ANIM_NEW_STATE, SmallEnemyAnimation::ANIM_ENEMY_01,
         SmallEnemyAnimation::ANIM_ENEMY_01_KICK, 1.0f},
        {"Large", LargeEnemyAnimation::ANIM_NEW_STATE, LargeEnemyAnimation::ANIM_ENEMY_02_WALK,
         LargeEnemyAnimation::ANIM_ENEMY_02_PUNCH, 1.2f},
        {"Giant", GiantEnemyAnimation::ANIM_NEW_STATE, GiantEnemyAnimation::ANIM_ENEMY_03_SLOW,
         GiantEnemyAnimation::ANIM_ENEMY_03_KICK, 1.6f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        Rebuild();
        Enemy* enemy = MakeEnemy(c.size, Vector3(0.0f));
        ASSERT_NE(enemy, nullptr);
        auto* handler = enemy->GetGameObject()->GetComponent<EnemyAnimationHandler>();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);

        ASSERT_TRUE(handler->Run());
        // Ten frames carry the run state some way into its clip. The restart shows as a fall in
        // normalizedTime, and right after the first Run() there would be little to fall from.
        Frames(10);
        EXPECT_TRUE(State(enemy).IsName(c.run));
        const float before = State(enemy).normalizedTime;
        ASSERT_TRUE(handler->Run()) << "played again while it plays";
        Frame();
        EXPECT_LT(State(enemy).normalizedTime, before) << "restarted from its beginning";

        ASSERT_TRUE(handler->Idle());
        Frame();
        EXPECT_TRUE(State(enemy).IsName(c.idle));

        int finished = 0;
        ASSERT_TRUE(handler->Attack([&finished] { ++finished; }));
        // At 0.02 s a frame the clips last 50, 60 and 80 frames. For the small enemy the checks
        // fall at frame 48, with no finish yet, and at frame 52, with exactly one, so the end may
        // shift by a frame or so.
        const int clipFrames = static_cast<int>(c.attackLength / 0.02f);
        Frames(clipFrames - 2);
        EXPECT_TRUE(State(enemy).IsName(c.attack));
        EXPECT_EQ(finished, 0) << "not before the clip's end";
        Frames(4);
        EXPECT_EQ(finished, 1);
        // Runs one more clip length past the end, so an action that was kept after its first run
        // would be counted a second time.
        Frames(clipFrames);
        EXPECT_EQ(finished, 1) << "once per attack";
    }
}

TEST_F(EnemyAnimationHandlerTest, TheBaseHandlerAndAMissingPlayerPlayNothing)
{
    Engine::GameObject* object = Engine::GameObject::Create("plain");
    auto* base = object->AddComponent<EnemyAnimationHandler>();
    auto* small = Engine::GameObject::Create("no player")->AddComponent<SmallEnemyAnimation>();
    int finished = 0;
    // The cast gives both entries one pointer type, without which the braced list does not
    // compile.
    for (EnemyAnimationHandler* handler : {base, static_cast<EnemyAnimationHandler*>(small)})
    {
        EXPECT_FALSE(handler->Idle());
        EXPECT_FALSE(handler->Run());
        EXPECT_FALSE(handler->Attack([&finished] { ++finished; }));
        // Nothing is pending here, since every Attack was refused; cancelling must cope with that.
        handler->CancelPendingActions();
    }
    // 100 frames are 2 s, longer than the longest attack clip in the table above (1.6 s), so an
    // action that was stored in spite of the refusal would have had time to run.
    Frames(100);
    EXPECT_EQ(finished, 0);
}

} // namespace
