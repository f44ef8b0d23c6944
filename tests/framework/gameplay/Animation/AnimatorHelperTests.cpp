// AnimatorHelper: when finish actions run (once per play, never for a replaced play, safely
// when they play again), which plays are refused, and resuming after the object comes back.
// Frames are 0.125 s, so normalised times step exactly.

#include "support/TestWorld.h"

#include "framework/gameplay/Animation/AnimatorHelper.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using MWGameplay::AnimatorHelper;

namespace
{

constexpr double DT = 0.125;

// Base Layer: idle (1 s, loops), run (0.5 s, loops), kick (0.5 s), getup (no clip).
// Upper: aim (1 s, loops), recoil (0.25 s).
std::unique_ptr<Engine::AnimatorController> MakeController()
{
    using namespace Engine;
    AnimatorLayer base{.name = "Base Layer"};
    base.states = {
        AnimatorState{.name = "idle", .clipLength = 1.0f, .loop = true},
        AnimatorState{.name = "run", .clipLength = 0.5f, .loop = true},
        AnimatorState{.name = "kick", .clipLength = 0.5f},
        AnimatorState{.name = "getup", .clipLength = 0.0f},
    };
    AnimatorLayer upper{.name = "Upper"};
    upper.states = {
        AnimatorState{.name = "aim", .clipLength = 1.0f, .loop = true},
        AnimatorState{.name = "recoil", .clipLength = 0.25f},
    };
    return std::make_unique<AnimatorController>(std::vector<AnimatorLayer>{base, upper},
                                                std::vector<AnimatorParameter>{});
}

// Runs a test's code in Update or LateUpdate; it is added before the helper, so its LateUpdate
// comes first.
class Script : public Engine::Behaviour
{
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

    void Update() override
    {
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override
    {
        if (onLateUpdate)
            onLateUpdate();
    }
};

class AnimatorHelperTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_steps.clear();
        m_ran.clear();
        m_log.Clear();
        m_controller = MakeController();
        m_unit = Engine::GameObject::Create("soldier");
        m_animator = m_unit->AddComponent<Engine::Animator>();
        m_animator->SetController(m_controller.get());
        m_script = m_unit->AddComponent<Script>();
        m_helper = m_unit->AddComponent<AnimatorHelper>();
        m_helper->SetStates({"idle", "run", "kick", "getup", "aim", "recoil"});
    }

    // An action that notes "<tag>@<frame>".
    std::function<void()> Note(std::string tag, std::function<void()> then = {})
    {
        return [this, tag, then]
        {
            m_ran.push_back(tag + "@" + std::to_string(Engine::Time::FrameCount()));
            if (then)
                then();
        };
    }
    // Runs `code` in the Update of frame `frame` (or in its LateUpdate, before the helper's).
    void At(int64_t frame, std::function<void()> code, bool late = false)
    {
        m_steps.push_back({frame, late, std::move(code)});
        auto run = [this](bool lateStep)
        {
            for (const Step& step : m_steps)
                if (step.late == lateStep && step.frame == Engine::Time::FrameCount())
                    step.code();
        };
        m_script->onUpdate = [run] { run(false); };
        m_script->onLateUpdate = [run] { run(true); };
    }

    struct Step
    {
        int64_t frame;
        bool late;
        std::function<void()> code;
    };

    std::unique_ptr<Engine::AnimatorController> m_controller;
    Engine::GameObject* m_unit = nullptr;
    Engine::Animator* m_animator = nullptr;
    Script* m_script = nullptr;
    AnimatorHelper* m_helper = nullptr;
    std::vector<Step> m_steps;
    std::vector<std::string> m_ran;
};

// Played in frame 1's Update, a state is entered at that frame's animation step at time 0 and
// advances 0.125 s per frame from frame 2: a 0.5 s clip reaches 1 at frame 5.
TEST_F(AnimatorHelperTest, FinishActionsRunOncePerPlayAndNeverForAReplacedPlay)
{
    struct Case
    {
        const char* name;
        std::function<void()> script;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a clip's end", [this] { At(1, [this] { m_helper->Play("kick", Note("A")); }); }, {"A@5"}},
        {"a looping state after its first play only",
         [this] { At(1, [this] { m_helper->Play("run", Note("A")); }); },
         {"A@5"}},
        {"a clip without length, at the first update after it is entered",
         [this] { At(1, [this] { m_helper->Play("getup", Note("A")); }); },
         {"A@1"}},
        {"leaving the state ends it",
         [this]
         {
             At(1, [this] { m_helper->Play("kick", Note("A")); });
             At(2, [this] { m_animator->Play("idle", 0); });
         },
         {"A@2"}},
        {"a restart drops the first action",
         [this]
         {
             At(1, [this] { m_helper->Play("kick", Note("A")); });
             At(3, [this] { m_helper->Play("kick", Note("B")); });
         },
         {"B@7"}},
        {"another state drops the first action",
         [this]
         {
             At(1, [this] { m_helper->Play("kick", Note("A")); });
             At(2, [this] { m_helper->Play("run", Note("B")); });
         },
         {"B@6"}},
        {"an action chains another state",
         [this] {
             At(1,
                [this] { m_helper->Play("kick", Note("A", [this] { m_helper->Play("run", Note("B")); })); });
         },
         {"A@5", "B@10"}},
        {"an action restarts its own state",
         [this] {
             At(1,
                [this] { m_helper->Play("kick", Note("A", [this] { m_helper->Play("kick", Note("B")); })); });
         },
         {"A@5", "B@10"}},
        {"an action replaces the play of a layer later in the same pass",
         [this]
         {
             At(1,
                [this]
                {
                    m_helper->Play(
                        "kick", Note("A", [this] { m_helper->Play("recoil", Note("C"), 0, false, 0, 1); }));
                    m_helper->Play("aim", Note("D"), 0, false, 0, 1);
                });
         },
         {"A@5", "C@8"}},
        // The finished kick still shows at time 1 until the next animation step applies the
        // restart: the new play must not be taken as finished at once.
        {"a restart asked for after the animation step",
         [this]
         {
             At(1, [this] { m_helper->Play("kick", Note("A")); });
             At(
                 7, [this] { m_helper->Play("kick", Note("B")); }, true);
         },
         {"A@5", "B@12"}},
        {"a cross-fade into the state playing counts from the end of the fade",
         [this]
         {
             // idle (1 s) is at 0.875 when a 0.5 s fade into a new idle starts.
             At(7, [this] { m_helper->Play("idle", Note("A"), 0, false, 0.5f); });
         },
         {"A@15"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.script();
        Frames(16, DT);
        EXPECT_EQ(m_ran, c.expected);
    }
}

TEST_F(AnimatorHelperTest, RefusedPlaysReturnFalseAndNeverRunTheirAction)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        const char* state;
        bool checkIsPlayingFirst;
        int32_t layer;
        const char* error; // nullptr: refused without an error
    };
    const Case cases[] = {
        {"the state already playing, checked first", nullptr, "idle", true, 0, nullptr},
        {"a disabled controller", [this] { m_helper->StopAnimator(); }, "kick", false, 0, nullptr},
        {"an inactive object",
         [this]
         {
             Engine::GameObject* parent = Engine::GameObject::Create("parent");
             m_unit->GetTransform()->SetParent(parent->GetTransform());
             parent->SetActive(false);
         },
         "kick", false, 0, nullptr},
        {"a name not in the known states", nullptr, "fly", false, 0,
         "AnimatorHelper on 'soldier': Play of 'fly'"},
        {"a state the controller's layer lacks", nullptr, "recoil", false, 0, "no such state on layer 0"},
        {"a layer the controller lacks", nullptr, "kick", false, 5, "no such state on layer 5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Frame(DT);
        if (c.prepare)
            c.prepare();
        EXPECT_FALSE(m_helper->Play(c.state, Note("A"), 0, c.checkIsPlayingFirst, 0, c.layer));
        Frames(8, DT);
        EXPECT_TRUE(m_ran.empty());
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), c.error ? 1u : 0u);
        if (c.error)
        {
            EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, c.error));
        }
    }
    // Without the check, the state playing is restarted.
    TearDown();
    SetUp();
    EXPECT_TRUE(m_helper->Play("idle", Note("A"), 0, false));
}

// Switched off mid-kick, the animator forgets its state; switched on again, the kick resumes
// where it was and its action runs once, when it ends.
TEST_F(AnimatorHelperTest, ReEnablingResumesTheStateAndKeepsItsAction)
{
    At(1, [this] { m_helper->Play("kick", Note("A")); });
    Frames(3, DT); // kick at 0.5 after frame 3
    EXPECT_EQ(m_helper->GetCurrentStateName(0), "kick");
    m_unit->SetActive(false);
    EXPECT_FALSE(m_animator->Enabled());
    Frames(4, DT);
    m_unit->SetActive(true);
    EXPECT_TRUE(m_animator->Enabled());
    Frame(DT); // frame 8: resumed at 0.5
    EXPECT_FLOAT_EQ(m_helper->GetCurrentStateNormalisedTime(0), 0.5f);
    Frames(8, DT);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"A@10"}));
}

} // namespace
