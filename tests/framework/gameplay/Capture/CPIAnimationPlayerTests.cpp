/*
 * Simulated touch presses drive a capture player over two animators, a timeline and a video, and
 * the checks read frame by frame how animator speed and game time ramp. A test calls MakeSequence
 * before the other helpers, because it fills the pointers they read; SendCapturePress then starts
 * a ramp, and SpeedsOverFrames or Frames lets it advance. An expected ramp is a list that opens
 * with the value right after the press and goes on with one value per frame. The last test has no
 * player: it shows that a canvas and a hint react to the same completion event.
 */
#include "framework/gameplay/Capture/CPIAnimationPlayer.h"
#include "framework/gameplay/Capture/CPICanvas.h"
#include "framework/gameplay/Capture/CPICompletedEvent.h"
#include "framework/gameplay/Capture/CPIFTUE.h"

#include "framework/gameplay/Input/TouchArea.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/render/VideoPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

#include <vector>

namespace
{
using namespace Engine;
using CapturePress = MWGameplay::TouchArea::PressType;

// A ramp of this length moves by 0.02 / 0.1 = 0.2 per frame, which is where the 0.2 steps in the
// expected lists come from. Changing it means changing those lists and the frame counts that wait
// for a ramp to end.
constexpr float CAPTURE_RAMP_SECONDS = 0.1f; // five frames of 0.02 s

class CPIAnimationPlayerTests : public Squad::Testing::TestWorld
{
protected:
    // A sequence of two animators, one timeline and one video under one root, and the player
    // made over it (its fields set before it wakes, as a scene file sets them).
    void MakeSequence(bool withTimeline = true)
    {
        GameObject* root = GameObject::Create("Sequence");
        for (const char* name : {"Spinner", "Bouncer"})
        {
            GameObject* part = GameObject::Create(name);
            part->GetTransform()->SetParent(root->GetTransform(), false);
            m_animators.push_back(part->AddComponent<Animator>());
        }
        // Without a timeline m_director stays null, so a test that passes false must not read it.
        if (withTimeline)
        {
            m_director = root->AddComponent<PlayableDirector>();
            m_director->SetDuration(2.0f);
        }
        m_video = root->AddComponent<VideoPlayer>();

        // The holder is not parented to the root, so a test can destroy the player's object while
        // the sequence lives on.
        GameObject* holder = World().CreateDormantGameObject(World().ActiveScene(), "Player");
        m_player = holder->AddComponent<CPIAnimationPlayer>();
        m_player->m_gameObjects = {Ref<GameObject>(root)};
        m_player->m_playStopTime = CAPTURE_RAMP_SECONDS;
        // Waking comes last because the player collects its parts and sets the animators to speed
        // 0 at this point: the first test finds both done without running a frame.
        World().FinishConstruction(holder);
    }

    void SendCapturePress(CapturePress press) { MWGameplay::TouchArea::SendInputEvent(press); }

    // The speed is read once before the first frame and once after each frame, so 6 frames give 7
    // values.
    std::vector<float> SpeedsOverFrames(int frames)
    {
        std::vector<float> speeds{m_animators[0]->Speed()};
        for (int i = 0; i < frames; ++i)
        {
            Frame();
            speeds.push_back(m_animators[0]->Speed());
        }
        return speeds;
    }

    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        // On a size mismatch ASSERT_EQ leaves this helper, which keeps the loop from reading past
        // the end of the expected list. The calling test itself carries on.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i;
    }

    // MakeSequence appends to this list, so a test that builds a second sequence must clear it
    // first, or index 0 would still point at an animator of the earlier world.
    std::vector<Animator*> m_animators;
    PlayableDirector* m_director = nullptr;
    VideoPlayer* m_video = nullptr;
    CPIAnimationPlayer* m_player = nullptr;
};

TEST_F(CPIAnimationPlayerTests, CreationCollectsTheSequenceAndStandsItStill)
{
    // Starting from 0.5 proves that the player sets the time scale to 1 itself; from a scale of 1
    // the last check would pass without it.
    Time::SetTimeScale(0.5f);
    MakeSequence();
    EXPECT_EQ(m_player->Animators().size(), 2u);
    EXPECT_EQ(m_player->Directors().size(), 1u);
    EXPECT_EQ(m_player->Videos().size(), 1u);
    EXPECT_EQ(m_animators[0]->Speed(), 0.0f);
    EXPECT_EQ(m_animators[1]->Speed(), 0.0f);
    EXPECT_FALSE(m_video->IsPlaying());
    EXPECT_FALSE(m_director->IsPlaying());
    EXPECT_FALSE(m_player->IsPlaying());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(CPIAnimationPlayerTests, RampsStepInRealTimeFromTheirFixedStartValues)
{
    MakeSequence();
    Frame();
    // The first release, with no press before it: the animators jump to 1 and slow down, game
    // time is left alone.
    SendCapturePress(CapturePress::UP);
    // The sixth frame is one more than the ramp needs and shows that the speed stays at its
    // target.
    ExpectNear(SpeedsOverFrames(6), {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f});
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // The first press starts the timeline and the video and ramps the animators up.
    SendCapturePress(CapturePress::DOWN);
    EXPECT_TRUE(m_director->IsPlaying());
    EXPECT_TRUE(m_video->IsPlaying());
    ExpectNear(SpeedsOverFrames(6), {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f});
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // A release now also winds game time down, in real time, to a standstill.
    SendCapturePress(CapturePress::UP);
    EXPECT_FALSE(m_video->IsPlaying());
    std::vector<float> scales{Time::TimeScale()};
    // SpeedsOverFrames reads an animator, so the time scale is collected here by hand in the same
    // form: the value before the first frame, then one per frame.
    for (int i = 0; i < 6; ++i)
    {
        Frame();
        scales.push_back(Time::TimeScale());
    }
    ExpectNear(scales, {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f});
    // The ramp is over by now, so the exact comparison below holds only if the timeline does not
    // move at all in five more frames.
    const double held = m_director->Time();
    Frames(5);
    EXPECT_EQ(m_director->Time(), held) << "the timeline stands still at time scale 0";

    // A press ramps game time back up although it stands still.
    SendCapturePress(CapturePress::DOWN);
    Frames(6);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(m_animators[1]->Speed(), 1.0f);
    EXPECT_GT(m_director->Time(), held);
}

TEST_F(CPIAnimationPlayerTests, APressDuringAStopRampRunsBothTheLaterWritingLast)
{
    MakeSequence();
    Frame();
    SendCapturePress(CapturePress::DOWN);
    Frames(6);
    SendCapturePress(CapturePress::UP);
    Frames(2); // the stop ramp is at 0.6
    // For three more frames both ramps write. In the first of them the stop ramp has come to 0.4
    // and the play ramp to 0.2, and 0.2 is the value expected.
    SendCapturePress(CapturePress::DOWN);
    // The play ramp starts from 0 and, started later, has the last word every frame.
    ExpectNear(SpeedsOverFrames(6), {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f});
}

TEST_F(CPIAnimationPlayerTests, TheTimeScaleIsOneAfterEveryWayTheCaptureEnds)
{
    struct Ending
    {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and get the
        // player as an argument when the ending is run.
        void (*end)(CPIAnimationPlayer* player);
    };
    const Ending endings[] = {
        {"completion during a stop ramp",
         [](CPIAnimationPlayer*) { CPICompletedEvent::SendLevelCompleteEvent(); }},
        {"the player destroyed during a stop ramp",
         [](CPIAnimationPlayer* p) { Destroy(p->GetGameObject()); }},
        {"the player destroyed at a standstill",
         [](CPIAnimationPlayer* p)
         {
             p->Stop(0.0f);
             Destroy(p->GetGameObject());
         }},
    };
    for (const Ending& ending : endings)
    {
        // A fresh world per ending keeps the previous ending's player from answering the next
        // presses. The fixture's clock is set again after the reset so that frames go on in its
        // steps.
        World().Reset();
        World().SetClock(&m_clock);
        m_animators.clear();
        MakeSequence();
        Frame();
        SendCapturePress(CapturePress::DOWN);
        Frames(6);
        SendCapturePress(CapturePress::UP);
        Frames(2);
        // This makes the final check mean something: without it a scale that had never left 1
        // would pass as well.
        EXPECT_LT(Time::TimeScale(), 1.0f) << ending.name;
        ending.end(m_player);
        // In the first two endings the stop ramp was at 0.6 with three steps left, so eight frames
        // outlast it and a ramp still writing would have brought the scale to 0 by the check.
        Frames(8);
        EXPECT_EQ(Time::TimeScale(), 1.0f) << ending.name;
    }
}

TEST_F(CPIAnimationPlayerTests, AfterCompletionTouchesChangeNothing)
{
    MakeSequence();
    Frame();
    SendCapturePress(CapturePress::DOWN);
    Frames(6);
    CPICompletedEvent::SendLevelCompleteEvent();
    EXPECT_FALSE(m_player->IsInputEnabled());
    // If this release were still handled, the video would stop and six frames would be enough to
    // take speed and time scale to 0.
    SendCapturePress(CapturePress::UP);
    Frames(6);
    EXPECT_EQ(m_animators[0]->Speed(), 1.0f);
    EXPECT_TRUE(m_video->IsPlaying());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(CPIAnimationPlayerTests, ARampWhoseAnimatorIsGoneStopsAndTheOthersFinish)
{
    MakeSequence(false);
    Frame();
    SendCapturePress(CapturePress::DOWN);
    Frame();
    // The animator goes away one frame into its ramp, at speed 0.2. From here on m_animators[0]
    // points at a destroyed object, so only index 1 may be read.
    DestroyImmediate(m_animators[0]->GetGameObject());
    Frames(6);
    EXPECT_EQ(m_animators[1]->Speed(), 1.0f);
    // Without a timeline a release never touches game time.
    SendCapturePress(CapturePress::UP);
    Frames(6);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(m_animators[1]->Speed(), 0.0f);
}

TEST_F(CPIAnimationPlayerTests, TheCanvasShowsTheCompletionScreenAndTheHintLeaves)
{
    GameObject* screen = GameObject::Create("Complete");
    GameObject* canvasObject = World().CreateDormantGameObject(World().ActiveScene(), "Canvas");
    canvasObject->AddComponent<CPICanvas>()->m_levelCompleteScreen = Ref<GameObject>(screen);
    World().FinishConstruction(canvasObject);
    GameObject* hint = GameObject::Create("Hint");
    hint->AddComponent<CPIFTUE>(); // without a UI animator the hint just stays as it is
    // The screen is already hidden once the canvas has woken, before a frame has run.
    EXPECT_FALSE(screen->ActiveSelf());

    SendCapturePress(CapturePress::DOWN);
    SendCapturePress(CapturePress::UP);
    // A full press and release leaves the hint in place; here it takes the completion event to
    // hide it.
    EXPECT_TRUE(hint->ActiveSelf());
    CPICompletedEvent::SendLevelCompleteEvent();
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FALSE(hint->ActiveSelf());
}

} // namespace
