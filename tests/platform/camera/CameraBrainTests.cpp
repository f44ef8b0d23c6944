/*
 * Tests how a camera brain picks one of the live virtual cameras and moves the shown pose and lens
 * to it, by a cut or a blend. Tests build a brain and cameras through the rig fixture, change a
 * priority, a target or what is live, and run frames so that the brain responds. The frame that
 * finds a new winner starts the blend at weight 0, so half of a one-second blend takes that frame
 * plus half a second. The expected poses depend on this count.
 */
#include "platform/camera/CameraRigFixture.h"

#include "platform/scene/Time.h"

using namespace Engine;
using namespace CameraTests;

namespace
{
class CameraBrainTest : public CameraRigFixture
{
protected:
    // Runs a frame and checks which camera the brain shows, and that it shows its pose.
    void ExpectShowsAfterFrame(const CameraBrain* brain, const VirtualCamera* expected, const char* what)
    {
        Frame();
        EXPECT_EQ(brain->ActiveVirtualCamera(), expected) << what;
        if (expected)
            ExpectNear(Shown(brain), expected->GetTransform()->Position());
    }
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityLiveCameraAndTheNewestOnATie)
{
    CameraBrain* brain = MakeBrain();
    VirtualCamera* a = MakeCamera("a", Vector3(1, 0, 0), 10);
    VirtualCamera* b = MakeCamera("b", Vector3(2, 0, 0), 5);
    ExpectShowsAfterFrame(brain, a, "highest priority");

    b->SetPriority(20);
    ExpectShowsAfterFrame(brain, b, "raised in this frame");
    b->SetEnabled(false);
    ExpectShowsAfterFrame(brain, a, "the winner disabled");

    VirtualCamera* c = MakeCamera("c", Vector3(3, 0, 0), 10);
    ExpectShowsAfterFrame(brain, c, "same priority, live later");
    // Moves a ahead of c without changing its number; both stay at priority 10.
    a->Prioritize();
    ExpectShowsAfterFrame(brain, a, "prioritised on the tie");
    a->SetPriority(10); // unchanged priority: not raised
    // Going to 9 and back to 10 makes two real changes, and the second puts c ahead of a again.
    // Setting a from 10 to 10 did nothing.
    c->SetPriority(9);
    c->SetPriority(10);
    ExpectShowsAfterFrame(brain, c, "raised by a priority change");

    // Only a is left to win: b has priority 20 but is still disabled.
    c->GetGameObject()->SetActive(false);
    ExpectShowsAfterFrame(brain, a, "the winner's object deactivated");
    DestroyImmediate(a->GetGameObject());
    ExpectShowsAfterFrame(brain, nullptr, "nothing live");
    ExpectNear(Shown(brain), Vector3(1, 0, 0)); // the last pose stays
}

TEST_F(CameraBrainTest, ACutSwitchesInTheFrameOfTheChange)
{
    struct Case
    {
        const char* what;
        CameraBlendDefinition blend;
    };
    // The cut style ignores its two seconds, and the other styles cut when their time is zero or
    // less.
    const Case cases[] = {
        {"cut style", {CameraBlendStyle::CUT, 2.0f}},
        {"zero time", {CameraBlendStyle::LINEAR, 0.0f}},
        {"negative time", {CameraBlendStyle::EASE_IN_OUT, -1.0f}},
    };
    for (const Case& c : cases)
    {
        // Each case builds its own rig; the b of the case before has priority 20 and would
        // otherwise win at once.
        Restart();
        CameraBrain* brain = MakeBrain();
        brain->SetDefaultBlend(c.blend);
        MakeCamera("a", Vector3(0), 10, 40.0f);
        VirtualCamera* b = MakeCamera("b", Vector3(10, 0, 0), 0, 80.0f);
        Frame();
        b->SetPriority(20);
        // One frame must show the whole of b. A blend would start at weight 0 here and still show
        // a, with its field of view of 40.
        Frame();
        EXPECT_EQ(brain->ActiveVirtualCamera(), b) << c.what;
        EXPECT_FALSE(brain->IsBlending()) << c.what;
        ExpectNear(Shown(brain), Vector3(10, 0, 0));
        EXPECT_FLOAT_EQ(ShownFieldOfView(brain), 80.0f) << c.what;
    }
}

TEST_F(CameraBrainTest, ABlendIsHalfWayAtHalfItsTime)
{
    struct Case
    {
        CameraBlendStyle style;
        // For ease-in-out at t = 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625, which puts the camera
        // at x = 1.25 where the linear blend is at 2.
        float weightAtQuarter;
    };
    // Ease-in-out is the smoothstep 3t^2 - 2t^3: slow at both ends, half-way at half time too.
    const Case cases[] = {{CameraBlendStyle::LINEAR, 0.25f}, {CameraBlendStyle::EASE_IN_OUT, 0.15625f}};
    for (const Case& c : cases)
    {
        Restart();
        // A long default: the first camera is cut to even so.
        CameraBrain* brain = MakeBrain(c.style, 1.0f);
        MakeCamera("a", Vector3(0), 10, 40.0f);
        VirtualCamera* b = MakeCamera("b", Vector3(8, 0, 0), 0, 80.0f);
        // The cameras differ in position, rotation and field of view, so the half-way check covers
        // all three.
        b->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
        Frame();
        ExpectNear(Shown(brain), Vector3(0));
        EXPECT_FALSE(brain->IsBlending());

        b->SetPriority(20);
        Frame(); // the blend starts here, at weight 0
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_EQ(brain->ActiveVirtualCamera(), b);
        ExpectNear(Shown(brain), Vector3(0));

        Frames(12, 0.02); // + 0.01 below: a quarter of a second
        Frame(0.01);
        EXPECT_NEAR(brain->BlendWeight(), c.weightAtQuarter, 1e-4f);
        EXPECT_NEAR(Shown(brain).x, 8.0f * c.weightAtQuarter, 1e-3f);

        // Another quarter second reaches half time, where both styles weigh 0.5: x is half of 8,
        // the field of view lies between 40 and 80, and the yaw is half of 90.
        Frames(12, 0.02);
        Frame(0.01);
        ExpectNear(Shown(brain), Vector3(4, 0, 0), 1e-3f);
        EXPECT_NEAR(ShownFieldOfView(brain), 60.0f, 1e-3f);
        EXPECT_NEAR(brain->GetTransform()->EulerAngles().y, 45.0f, 0.01f);
        EXPECT_TRUE(brain->IsBlending());

        // The remaining half second completes the blend, after which the brain shows b exactly.
        Frames(25, 0.02);
        EXPECT_FALSE(brain->IsBlending());
        ExpectNear(Shown(brain), Vector3(8, 0, 0));
        EXPECT_FLOAT_EQ(ShownFieldOfView(brain), 80.0f);
    }
}

TEST_F(CameraBrainTest, AnInterruptedBlendStartsFromThePoseOnScreen)
{
    CameraBrain* brain = MakeBrain(CameraBlendStyle::LINEAR, 1.0f);
    MakeCamera("a", Vector3(0), 10);
    VirtualCamera* b = MakeCamera("b", Vector3(10, 0, 0), 0);
    VirtualCamera* c = MakeCamera("c", Vector3(0, 10, 0), 0);
    Frame();
    b->SetPriority(20);
    Frames(26); // the start frame plus half a second
    ExpectNear(Shown(brain), Vector3(5, 0, 0), 1e-3f);

    // Outranks b half-way through the blend from a, when the screen shows neither camera's own
    // pose.
    c->SetPriority(30);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), c);
    ExpectNear(Shown(brain), Vector3(5, 0, 0), 1e-3f); // no jump back to a or on to b
    // Half-way from the held (5, 0, 0) to c at (0, 10, 0) is (2.5, 5, 0).
    Frames(25);
    ExpectNear(Shown(brain), Vector3(2.5f, 5, 0), 1e-3f);
}

TEST_F(CameraBrainTest, TheOutgoingCameraKeepsMovingUntilItIsGone)
{
    CameraBrain* brain = MakeBrain(CameraBlendStyle::LINEAR, 1.0f);
    Transform* target = MakeTarget("target", Vector3(0));
    VirtualCamera* a = MakeCamera("a", Vector3(0), 10);
    // Lets the test move a during the blend by moving its target.
    a->SetFollow(target);
    VirtualCamera* b = MakeCamera("b", Vector3(10, 0, 0), 0);
    Frame();
    b->SetPriority(20);
    Frames(26);
    target->SetPosition(Vector3(0, 4, 0));
    Frame(); // a has followed its target: the blend mixes a's new pose
    // The weight is about 0.52 by now, so a's height of 4 adds some 1.92. If the brain had kept
    // a's pose from the start of the blend, y would still be 0.
    EXPECT_NEAR(Shown(brain).y, 4.0f * (1.0f - brain->BlendWeight()), 1e-3f);

    // Copied before the object is destroyed, since a must not be used after that.
    const Vector3 aLast = a->GetTransform()->Position();
    DestroyImmediate(a->GetGameObject());
    Frame(); // goes on from a's last pose
    // Read after the frame so that the expected mix uses the same weight as the shown pose.
    float w = brain->BlendWeight();
    ExpectNear(Shown(brain), aLast * (1.0f - w) + Vector3(10, 0, 0) * w, 1e-3f);
    // Thirty frames make 0.6 s, more than the blend has left.
    Frames(30);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Shown(brain), Vector3(10, 0, 0));
}

TEST_F(CameraBrainTest, AfterAGapWithNoLiveCameraTheNextOneIsBlendedTo)
{
    CameraBrain* brain = MakeBrain(CameraBlendStyle::LINEAR, 1.0f);
    VirtualCamera* a = MakeCamera("a", Vector3(0), 10);
    Frame();
    // With its only camera gone the brain has nothing to blend to, and it keeps the last pose.
    a->SetEnabled(false);
    Frame();
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_FALSE(brain->IsBlending());

    // Unlike the very first camera, this one is not cut to: the blend starts from the held pose at
    // the origin, so half a second later x is 5.
    MakeCamera("b", Vector3(10, 0, 0), 10);
    Frame();
    EXPECT_TRUE(brain->IsBlending());
    Frames(25);
    ExpectNear(Shown(brain), Vector3(5, 0, 0), 1e-3f);
}

TEST_F(CameraBrainTest, FindsTheCustomBlendForAPairBeforeTheDefault)
{
    CameraBrain* brain = MakeBrain(CameraBlendStyle::LINEAR, 1.0f);
    VirtualCamera* a = MakeCamera("a", Vector3(0));
    VirtualCamera* b = MakeCamera("b", Vector3(0));
    VirtualCamera* c = MakeCamera("c", Vector3(0));
    // Going from a to b fits all three entries. The exact pair is listed last, so it must win by
    // naming both cameras and not by its place in the list.
    brain->SetCustomBlends({
        {"a", "", {CameraBlendStyle::LINEAR, 3.0f}},
        {"", "b", {CameraBlendStyle::LINEAR, 4.0f}},
        {"a", "b", {CameraBlendStyle::LINEAR, 5.0f}},
    });
    struct Case
    {
        const VirtualCamera* from;
        const VirtualCamera* to;
        float time;
    };
    const Case cases[] = {
        {a, b, 5.0f},       // both named
        {c, b, 4.0f},       // any camera to b
        {a, c, 3.0f},       // a to any camera
        {b, a, 1.0f},       // no match: the default
        {nullptr, b, 4.0f}, // from what was on screen
    };
    // Inside this loop c is the table row and hides the camera of the same name.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(brain->FindBlend(c.from, c.to).time, c.time)
            << (c.from ? c.from->GetGameObject()->Name() : "none") << " -> " << c.to->GetGameObject()->Name();
}

TEST_F(CameraBrainTest, RunsOnUnscaledTimeUnlessToldToFollowTheTimeScale)
{
    for (bool ignoreTimeScale : {true, false})
    {
        Restart();
        CameraBrain* brain = MakeBrain(CameraBlendStyle::LINEAR, 1.0f);
        brain->SetIgnoreTimeScale(ignoreTimeScale);
        MakeCamera("a", Vector3(0), 10);
        VirtualCamera* b = MakeCamera("b", Vector3(10, 0, 0), 0);
        Frame();
        // Set after the first frame and before the switch, so scaled time stands still for the
        // whole blend.
        Time::SetTimeScale(0.0f);
        b->SetPriority(20);
        // 60 frames of 0.02 s make 1.2 s, enough to finish the one-second blend on unscaled time.
        // On scaled time the weight stays 0 and a is still shown.
        Frames(60);
        EXPECT_EQ(brain->IsBlending(), !ignoreTimeScale);
        ExpectNear(Shown(brain), ignoreTimeScale ? Vector3(10, 0, 0) : Vector3(0));
    }
}

TEST_F(CameraBrainTest, WritesALensThatAProjectionCanUse)
{
    CameraBrain* brain = MakeBrain();
    VirtualCamera* camera = MakeCamera("a", Vector3(0));
    // None of the four numbers can be used as given: the field of view is too wide, the
    // orthographic size is negative, and both clip distances are 0.
    camera->Lens() = CameraLens{500.0f, -2.0f, 0.0f, 0.0f, true};
    Frame();
    // Read from the brain's own object, so these checks see the corrected lens and not the values
    // set on the camera.
    const CameraLens& shown = brain->GetGameObject()->GetComponent<CameraLensState>()->Lens();
    EXPECT_FLOAT_EQ(shown.fieldOfView, CameraLens::MAX_FIELD_OF_VIEW);
    EXPECT_GT(shown.orthographicSize, 0.0f);
    EXPECT_GT(shown.nearClip, 0.0f);
    // Equal clip distances would make a projection divide by zero, so far must end up beyond near.
    EXPECT_GT(shown.farClip, shown.nearClip);
    EXPECT_TRUE(shown.orthographic);
}

} // namespace
