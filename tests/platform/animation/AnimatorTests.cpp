// The Animator: when Play and CrossFade take effect in the frame, how normalised time runs,
// cross-fades re-issued every frame, parameters and the transitions they drive, and the
// warnings for names the controller does not have.

#include "AnimatorTestSupport.h"
#include "support/AllocationCount.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Hash.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Time.h"

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using namespace AnimatorTests;

namespace
{

// Runs a test's code in Update and writes down what the animator reports in Update (after the
// code ran) and in LateUpdate.
class Driver : public Behaviour
{
public:
    std::function<void(Animator&)> onUpdate;
    std::vector<std::string> log;

    void Update() override
    {
        if (onUpdate)
            onUpdate(*GetGameObject()->GetComponent<Animator>());
        log.push_back("update " + Describe());
    }
    void LateUpdate() override { log.push_back("late " + Describe()); }

private:
    static char Code(const AnimatorStateInfo& info)
    {
        if (info.IsName("idle"))
            return '0';
        if (info.IsName("run"))
            return '1';
        return info.IsName("jump") ? '2' : '9';
    }
    std::string Describe() const
    {
        Animator& animator = *GetGameObject()->GetComponent<Animator>();
        const AnimatorStateInfo current = animator.GetCurrentStateInfo(0);
        std::string text(1, Code(current));
        text.append(1, '@').append(std::to_string(static_cast<int>(current.normalizedTime * 100.0f + 0.5f)));
        if (animator.IsInTransition(0))
            text.append(1, '>').append(1, Code(animator.GetNextStateInfo(0)));
        return text;
    }
};

class AnimatorTest : public AnimatorWorld
{
protected:
    Driver* AddDriver(std::function<void(Animator&)> onUpdate)
    {
        Driver* driver = m_unit->AddComponent<Driver>();
        driver->onUpdate = std::move(onUpdate);
        return driver;
    }
};

TEST_F(AnimatorTest, PlayAndCrossFadeBecomeCurrentAtTheAnimationStep)
{
    // States: 0 idle, 1 run, 2 jump; "@" normalised time in hundredths; ">" the fade target.
    Driver* driver = AddDriver(
        [](Animator& animator)
        {
            if (Time::FrameCount() == 1)
                animator.Play("run", 0, 0.25f);
            if (Time::FrameCount() == 3)
                animator.CrossFade("jump", 0.1f); // a tenth of run's 0.5 s: 0.05 s
        });
    Frames(6, 0.02);
    const std::vector<std::string> expected = {
        "update 0@0",    "late 1@25",   // Play: visible after the animation step
        "update 1@25",   "late 1@29",   // then advancing 0.02 / 0.5 per frame
        "update 1@29",   "late 1@29>2", // the fade starts; run stays current
        "update 1@29>2", "late 1@33>2",   "update 1@33>2",
        "late 1@37>2",   "update 1@37>2", "late 2@6", // 0.05 s later jump is current, at 0.06
    };
    EXPECT_EQ(driver->log, expected);
}

TEST_F(AnimatorTest, CrossFadeReissuedEveryFrameStillFinishes)
{
    // As a caller that asks for run every frame until it is current: 0.1 of idle's 1 s.
    int calls = 0;
    AddDriver(
        [&](Animator& animator)
        {
            if (!animator.GetCurrentStateInfo(0).IsName("run"))
            {
                ++calls;
                animator.CrossFade("run", 0.1f);
            }
        });
    int enteredAt = 0;
    for (int frame = 1; frame <= 20 && enteredAt == 0; ++frame)
    {
        Frame(0.02);
        if (Current() == "run")
            enteredAt = frame;
    }
    EXPECT_EQ(enteredAt, 6); // fade begins at frame 1's step, lasts five frames of 0.02 s
    EXPECT_EQ(calls, 6);
    EXPECT_NEAR(NormalizedTime(), 0.2f, 1e-5f); // run advanced with the fade: 0.1 s of 0.5 s
}

TEST_F(AnimatorTest, ACrossFadeToAnotherStateInterruptsTheFade)
{
    m_animator->CrossFade("run", 0.5f);
    Frames(3, 0.02);
    m_animator->CrossFade("jump", 0.5f);
    Frame(0.02);
    EXPECT_EQ(Current(), "idle");
    EXPECT_EQ(Next(), "jump");
    EXPECT_FLOAT_EQ(m_animator->GetNextStateInfo(0).normalizedTime, 0.0f);
    // In fixed time the duration is seconds, whatever the current state's length.
    m_animator->CrossFadeInFixedTime("lie", 0.04f, 0, 0.5f);
    Frames(3, 0.02);
    EXPECT_EQ(Current(), "lie");
    EXPECT_NEAR(NormalizedTime(), 0.54f, 1e-5f);
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneWhileLoopingAndStopsAtOneOtherwise)
{
    struct Case
    {
        const char* state;
        int frames; // of 0.25 s after the state was entered
        float animatorSpeed;
        float expectedTime;
        bool finished;
    };
    const Case cases[] = {
        {"run", 6, 1.0f, 3.0f, true},                                  // 1.5 s of a 0.5 s loop
        {"idle", 2, 1.0f, 0.5f, false}, {"jump", 6, 1.0f, 1.0f, true}, // does not loop: holds at 1
        {"getup", 1, 1.0f, 1.0f, true}, // no clip: finished at its first advance
        {"slow", 4, 1.0f, 0.5f, false}, // state speed 0.5
        {"run", 2, 2.0f, 2.0f, true},   // animator speed 2
        {"run", 4, 0.0f, 0.0f, false},  // speed 0 holds
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + " x" + std::to_string(c.animatorSpeed));
        m_animator->SetSpeed(c.animatorSpeed);
        m_animator->Play(c.state, 0, 0.0f);
        Frame(0.25);
        EXPECT_EQ(Current(), c.state);
        EXPECT_FLOAT_EQ(NormalizedTime(), 0.0f);
        Frames(c.frames, 0.25);
        const AnimatorStateInfo info = m_animator->GetCurrentStateInfo(0);
        EXPECT_NEAR(info.normalizedTime, c.expectedTime, 1e-5f);
        EXPECT_EQ(info.IsFinished(), c.finished);
    }
}

TEST_F(AnimatorTest, PlayTimeArgument)
{
    struct Case
    {
        const char* state;
        float time;
        float expected;
    };
    const Case cases[] = {
        {"idle", Animator::KEEP_TIME, 0.5f}, // already current: keeps its time
        {"run", Animator::KEEP_TIME, 0.0f},  // another state: from the start
        {"run", 0.75f, 0.75f},
        {"run", 2.5f, 2.5f},  // looping states may start past 1
        {"jump", 3.0f, 1.0f}, // others are limited to [0, 1]
        {"jump", -1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        m_animator->Play("idle", 0, 0.5f);
        Frame(0.02);
        m_animator->Play(c.state, 0, c.time);
        Frame(0.02);
        EXPECT_EQ(Current(), c.state);
        EXPECT_NEAR(NormalizedTime(), c.expected, 1e-5f) << c.state << " at " << c.time;
    }
}

TEST_F(AnimatorTest, DisabledTimeScaledAndUnscaledAnimators)
{
    m_animator->Play("idle", 0, 0.0f);
    Frame(0.25);
    m_animator->SetEnabled(false);
    m_animator->Play("run", 0, 0.0f); // waits for the next step after re-enabling
    Frames(2, 0.25);
    EXPECT_EQ(Current(), "idle");
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.0f);
    m_animator->SetEnabled(true);
    Frame(0.25);
    EXPECT_EQ(Current(), "run");

    Time::SetTimeScale(0.0f);
    Frame(0.25);
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.0f);
    m_animator->SetUnscaledTime(true);
    Frame(0.25);
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.5f);

    m_animator->SetSpeed(-1.0f);
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "speed"));
    EXPECT_EQ(m_animator->Speed(), 1.0f);
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatTestsThem)
{
    m_animator->SetTrigger("Attack");
    Frame(0.02);
    EXPECT_EQ(Current(), "attack"); // idle -> attack fired at this step
    Frames(25, 0.02);               // attack's 0.5 s are over: back to idle at its exit time
    EXPECT_EQ(Current(), "idle");
    Frames(5, 0.02);
    EXPECT_EQ(Current(), "idle"); // the trigger was used up

    // A trigger reset before the step fires nothing; one set by hash works like by name.
    m_animator->SetTrigger("Attack");
    m_animator->ResetTrigger(StringHash("Attack"));
    Frame(0.02);
    EXPECT_EQ(Current(), "idle");
    m_animator->SetTrigger(StringHash("Attack"));
    Frame(0.02);
    EXPECT_EQ(Current(), "attack");
}

TEST_F(AnimatorTest, ConditionsOnNumbersDriveTransitions)
{
    m_animator->SetFloat("Speed", 0.5f);
    Frame(0.02);
    EXPECT_EQ(Current(), "idle"); // GREATER is strict
    m_animator->SetFloat(StringHash("Speed"), 0.6f);
    Frame(0.02);
    EXPECT_EQ(Current(), "run");
    EXPECT_FLOAT_EQ(m_animator->GetFloat("Speed"), 0.6f);
}

TEST_F(AnimatorTest, ParametersHaveDefaultsAndRebindRestoresThem)
{
    EXPECT_TRUE(m_animator->GetBool("Grounded"));
    EXPECT_EQ(m_animator->GetInteger("Kills"), 3);
    EXPECT_EQ(m_animator->Parameters().size(), 4u);
    m_animator->SetBool("Grounded", false);
    m_animator->SetInteger(StringHash("Kills"), 9);
    EXPECT_FALSE(m_animator->GetBool(StringHash("Grounded")));
    EXPECT_EQ(m_animator->GetInteger("Kills"), 9);
    m_animator->Play("run");
    Frame(0.02);
    m_animator->Rebind();
    EXPECT_TRUE(m_animator->GetBool("Grounded"));
    EXPECT_EQ(m_animator->GetInteger("Kills"), 3);
    EXPECT_EQ(Current(), "idle");
}

TEST_F(AnimatorTest, DeactivatingTheObjectResetsTheAnimatorUnlessItKeepsItsState)
{
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "keeps" : "resets");
        m_animator->SetKeepStateOnDisable(keep);
        m_animator->Play("run", 0, 0.5f);
        m_animator->SetInteger("Kills", 7);
        Frame(0.02);
        m_unit->SetActive(false);
        m_unit->SetActive(true);
        EXPECT_EQ(Current(), keep ? "run" : "idle");
        EXPECT_EQ(m_animator->GetInteger("Kills"), keep ? 7 : 3);
    }
}

// Pooled units are deactivated and activated over and over in a fight: coming back starts the
// animator over (states, weights, parameters) on the binding it already has.
TEST_F(AnimatorTest, APooledObjectComingBackStartsOverWithoutAllocating)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    m_unit->SetActive(false);
    m_unit->SetActive(true); // the first return may still size what it needs
    m_animator->Play("run", 0, 0.5f);
    m_animator->SetLayerWeight(1, 1.0f);
    m_animator->SetInteger("Kills", 7);
    Frame(0.02);
    {
        Squad::Testing::AllocationCount count;
        m_unit->SetActive(false);
        m_unit->SetActive(true);
        EXPECT_EQ(count.Value(), 0);
    }
    EXPECT_EQ(Current(), "idle");
    EXPECT_EQ(Current(1), "aim");
    EXPECT_FLOAT_EQ(m_animator->GetLayerWeight(1), 0.5f);
    EXPECT_EQ(m_animator->GetInteger("Kills"), 3);
    Frame(0.02);
    EXPECT_EQ(Current(), "idle");
}

TEST_F(AnimatorTest, StatesByHashFullPathAndLayer)
{
    EXPECT_TRUE(m_animator->HasState(0, StringHash("run")));
    EXPECT_TRUE(m_animator->HasState(0, StringHash("Base Layer.run")));
    EXPECT_FALSE(m_animator->HasState(1, StringHash("run")));
    EXPECT_FALSE(m_animator->HasState(7, StringHash("run")));
    EXPECT_EQ(m_animator->LayerCount(), 2);
    EXPECT_EQ(m_animator->GetLayerIndex("Upper"), 1);
    EXPECT_FLOAT_EQ(m_animator->GetLayerWeight(1), 0.5f);
    EXPECT_EQ(Current(1), "aim"); // each layer starts in its default state

    m_animator->Play(StringHash("Base Layer.jump"));
    m_animator->Play("recoil"); // layer -1: the first layer that has it
    Frame(0.02);
    const AnimatorStateInfo jump = m_animator->GetCurrentStateInfo(0);
    EXPECT_EQ(jump.shortNameHash, StringHash("jump"));
    EXPECT_EQ(jump.fullPathHash, StringHash("Base Layer.jump"));
    EXPECT_FLOAT_EQ(jump.length, 1.0f);
    EXPECT_FALSE(jump.loop);
    EXPECT_EQ(Current(1), "recoil");
}

TEST_F(AnimatorTest, UnknownNamesWarnNamingTheObjectAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* fragment;
    };
    const Case cases[] = {
        {"Play", [&] { m_animator->Play("nope"); }, "'unit': Play of unknown state 'nope'"},
        {"Play on a layer", [&] { m_animator->Play("recoil", 0); }, "unknown state 'recoil' on layer 0"},
        {"Play by hash", [&] { m_animator->Play(StringHash("nope")); }, "with hash"},
        {"CrossFade", [&] { m_animator->CrossFade("nope", 0.1f); }, "CrossFade of unknown state 'nope'"},
        {"bad layer", [&] { m_animator->GetCurrentStateInfo(5); }, "layer 5"},
        {"parameter", [&] { m_animator->SetBool("Nope", true); }, "unknown parameter 'Nope'"},
        {"wrong type", [&] { m_animator->SetFloat("Grounded", 1.0f); }, "'Grounded', which is a BOOL"},
        {"trigger as bool", [&] { m_animator->SetBool("Attack", true); }, "which is a TRIGGER"},
    };
    m_animator->Play("run", 0, 0.0f); // the request before the bad calls still counts
    for (const Case& c : cases)
    {
        m_log.Clear();
        c.call();
        EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, c.fragment)) << c.name;
    }
    Frame(0.02);
    EXPECT_EQ(Current(), "run");
    EXPECT_TRUE(m_animator->GetBool("Grounded"));

    Animator* bare = GameObject::Create("bare")->AddComponent<Animator>();
    bare->Play("run");
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "'bare'"));
    EXPECT_FALSE(bare->GetCurrentStateInfo(0).valid);
    Frame(0.02); // evaluating an animator without a controller is harmless
}

TEST_F(AnimatorTest, OnlyLiveAnimatorsAreEvaluated)
{
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Animator>()->SetController(m_controller.get());
    EXPECT_EQ(AnimationSystem::Get().Count(), 2u);
    other->SetActive(false);
    EXPECT_EQ(AnimationSystem::Get().Count(), 1u);
    other->SetActive(true);
    Destroy(other);
    Frame(0.02);
    EXPECT_EQ(AnimationSystem::Get().Count(), 1u);
    m_animator->Play("run", 0, 0.0f);
    Frames(2, 0.02);
    EXPECT_NEAR(NormalizedTime(), 0.04f, 1e-6f); // the remaining one still advances once per frame

    // The controller asset going away leaves the bound animator playing what it copied.
    m_controller.reset();
    Frame(0.02);
    EXPECT_NEAR(NormalizedTime(), 0.08f, 1e-6f);
}

} // namespace
