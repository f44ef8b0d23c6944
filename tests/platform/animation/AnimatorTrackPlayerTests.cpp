// Keyframed tracks on animator states: every property follows its keys, flags step, later
// layers win, cross-fades blend, looping wraps, states without tracks leave their objects alone,
// faults are named, and the authored pop-up controller plays.

#include "support/AllocationCount.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Resources.h"
#include "platform/engine/EngineComponents.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Builds animator controllers in code, binds them to a small object tree, steps frames with chosen
// deltas and reads the results back from transforms, canvas group and image. A usual test calls
// Use, which replaces the controller and binds the new one, then PlayFromStart or a cross-fade,
// then Frame or Frames, and only then checks values, because tracks write during the animation
// step. Expected numbers depend on how a state was entered: a state entered through Play shows
// time 0 at its first step, while a default state already advances by that step's delta. Two tests
// load their controller through Resources instead.
AnimationTrack Track(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys)
{
    // The keys are passed on unchecked, so an empty or unordered list reaches the controller as it
    // was given. The test of faulty tracks depends on that.
    return AnimationTrack{std::move(path), property, std::move(keys)};
}

// Two keys, the first at time 0, with linear values in between. In a state that sets no clipLength
// the last key also decides the length, so `seconds` can change when the state loops or finishes.
AnimationTrack Ramp(std::string path, AnimatedProperty property, float from, float to, float seconds = 1.0f)
{
    return Track(std::move(path), property, {{0.0f, from}, {seconds, to}});
}

// A pop-up: "popup" (animator, canvas group) > "Panel" > "Title" (image); "Plain" has neither.
class AnimatorTrackTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        RegisterEngineComponents();
        // Track paths are relative to the object that carries the animator: an empty path is the
        // pop-up itself, and "Panel/Title" goes down two levels by name. Renaming or moving these
        // objects breaks the paths used in the tests.
        m_root = GameObject::Create("popup");
        m_group = m_root->AddComponent<CanvasGroup>();
        GameObject* panel = GameObject::Create("Panel");
        panel->GetTransform()->SetParent(m_root->GetTransform(), false);
        m_title = GameObject::Create("Title");
        m_title->GetTransform()->SetParent(panel->GetTransform(), false);
        m_image = m_title->AddComponent<UiImage>();
        GameObject::Create("Plain")->GetTransform()->SetParent(m_root->GetTransform(), false);
        m_animator = m_root->AddComponent<Animator>();
    }

    // Binds a controller whose base layer holds `states` (the first is the default).
    void Use(std::vector<AnimatorState> states, std::vector<AnimatorLayer> more = {})
    {
        // The base layer always has index 0, so the first entry of `more` becomes layer 1, the
        // index that tests pass to Play and SetLayerWeight.
        std::vector<AnimatorLayer> layers{AnimatorLayer{.name = "Base Layer", .states = std::move(states)}};
        for (AnimatorLayer& layer : more)
            layers.push_back(std::move(layer));
        // On a second call this destroys the previous controller while the animator is still bound
        // to it. That works because a bound animator plays from its own copy, and it lets a test
        // call Use once per case in a loop.
        m_controller =
            std::make_unique<AnimatorController>(std::move(layers), std::vector<AnimatorParameter>{});
        m_animator->SetController(m_controller.get());
    }

    // Plays from the start: the state shows its first keys at the next step.
    void PlayFromStart(const char* state)
    {
        // The frame below applies the request and leaves the state at time 0, so its 0.02 s do not
        // count. Seconds in the tests are therefore summed from the next frame on: 15 frames of
        // 0.05 s after this call are 0.75 s.
        m_animator->Play(state, 0, 0.0f);
        Frame(0.02);
    }

    Transform& Title() { return *m_title->GetTransform(); }

    GameObject* m_root = nullptr;
    GameObject* m_title = nullptr;
    CanvasGroup* m_group = nullptr;
    UiImage* m_image = nullptr;
    Animator* m_animator = nullptr;
    // Keeps the controller made by Use alive. It stays empty when a test binds a loaded asset
    // instead.
    std::unique_ptr<AnimatorController> m_controller;
};

TEST_F(AnimatorTrackTest, EveryPropertyFollowsItsKeys)
{
    struct Case
    {
        const char* path;
        AnimatedProperty property;
        // Reads from the component that the track writes to, so a value that was sampled but never
        // applied fails the check.
        std::function<float()> read;
    };
    using P = AnimatedProperty;
    const Case cases[] = {
        {"Panel/Title", P::LOCAL_POSITION_X, [this] { return Title().LocalPosition().x; }},
        {"Panel/Title", P::LOCAL_POSITION_Y, [this] { return Title().LocalPosition().y; }},
        {"Panel/Title", P::LOCAL_POSITION_Z, [this] { return Title().LocalPosition().z; }},
        {"Panel/Title", P::LOCAL_SCALE_X, [this] { return Title().LocalScale().x; }},
        {"Panel/Title", P::LOCAL_SCALE_Y, [this] { return Title().LocalScale().y; }},
        {"Panel/Title", P::LOCAL_SCALE_Z, [this] { return Title().LocalScale().z; }},
        {"Panel/Title", P::LOCAL_ROTATION_Z, [this] { return Title().LocalEulerAngles().z; }},
        {"", P::GROUP_ALPHA, [this] { return m_group->Alpha(); }},
        {"Panel/Title", P::COLOR_R, [this] { return m_image->GetColor().r; }},
        {"Panel/Title", P::COLOR_G, [this] { return m_image->GetColor().g; }},
        {"Panel/Title", P::COLOR_B, [this] { return m_image->GetColor().b; }},
        {"Panel/Title", P::COLOR_A, [this] { return m_image->GetColor().a; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(AnimatedPropertyName(c.property));
        // 0.2 -> 0.6 from 0.5 s to 1 s; other channels of the same value stay as they are.
        Title().SetLocalPosition(Vector3(3.0f, 3.0f, 3.0f));
        Use({AnimatorState{.name = "rest"},
             AnimatorState{.name = "move",
                           .tracks = {Track(c.path, c.property, {{0.5f, 0.2f}, {1.0f, 0.6f}})}}});
        // Play has not run yet, so this is the length of "rest", which has neither a clip length
        // nor tracks and reports 1 s.
        EXPECT_FLOAT_EQ(m_animator->GetCurrentStateInfo(0).length, 1.0f);
        PlayFromStart("move");
        EXPECT_NEAR(c.read(), 0.2f, 1e-4f); // before the first key: held
        // 0.75 s is half of the way from 0.5 s to 1 s, which gives 0.2 + 0.5 * (0.6 - 0.2) = 0.4.
        // Ten more frames reach 1.25 s, past the last key.
        Frames(15, 0.05);
        EXPECT_NEAR(c.read(), 0.4f, 1e-4f); // 0.75 s: halfway between the keys
        Frames(10, 0.05);
        EXPECT_NEAR(c.read(), 0.6f, 1e-4f); // over: the last key held
        // The position tracks change one of the channels compared here, so they are left out. For
        // the other properties this shows that a track does not touch the position.
        if (c.property != P::LOCAL_POSITION_X && c.property != P::LOCAL_POSITION_Y &&
            c.property != P::LOCAL_POSITION_Z)
        {
            EXPECT_EQ(Title().LocalPosition(), Vector3(3.0f, 3.0f, 3.0f));
        }
    }
}

TEST_F(AnimatorTrackTest, TheActiveFlagStepsAtItsKeys)
{
    Use({AnimatorState{
        .name = "blink",
        .tracks = {Track("Panel", AnimatedProperty::ACTIVE, {{0.0f, 1.0f}, {0.2f, 0.0f}, {0.6f, 1.0f}})}}});
    GameObject* panel = m_root->GetTransform()->Find("Panel")->GetGameObject();
    Frame(0.02); // the default state plays from its binding on
    EXPECT_TRUE(panel->ActiveSelf());
    // Blending the keys at 0 s and 0.2 s would give 0.05 here. The object is still fully on
    // because a flag keeps the value of the last key reached.
    Frame(0.17); // 0.19 s
    EXPECT_TRUE(panel->ActiveSelf());
    Frame(0.02); // 0.21 s: off, not half off
    EXPECT_FALSE(panel->ActiveSelf());
    // The image sits on "Title", below the panel, so it goes out of use with its parent although
    // its own object was not switched off.
    EXPECT_FALSE(m_image->IsLive());
    Frames(2, 0.19); // 0.59 s
    EXPECT_FALSE(panel->ActiveSelf());
    Frame(0.02);
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(AnimatorTrackTest, ALaterLayerBlendsOverEarlierOnesByItsWeight)
{
    const AnimationTrack base = Track("Panel/Title", AnimatedProperty::LOCAL_POSITION_X, {{0.0f, 10.0f}});
    const AnimationTrack over = Track("Panel/Title", AnimatedProperty::LOCAL_POSITION_X, {{0.0f, 20.0f}});
    AnimatorLayer upper{.name = "Upper", .defaultWeight = 1.0f};
    upper.states = {AnimatorState{.name = "over", .tracks = {over}}, AnimatorState{.name = "none"}};
    Use({AnimatorState{.name = "base", .tracks = {base}}}, {upper});
    struct Case
    {
        const char* upperState;
        float weight;
        float x;
    };
    // The weight mixes the upper value over the base value: at 0.25 the result is 10 + 0.25 * (20
    // - 10) = 12.5. In the last case the upper layer has full weight but no track for x, so the
    // base value stays.
    const Case cases[] = {
        {"over", 1.0f, 20.0f}, {"over", 0.25f, 12.5f}, {"over", 0.0f, 10.0f}, {"none", 1.0f, 10.0f}};
    for (const Case& c : cases)
    {
        m_animator->Play(c.upperState, 1, 0.0f);
        m_animator->SetLayerWeight(1, c.weight);
        Frame(0.02);
        EXPECT_FLOAT_EQ(Title().LocalPosition().x, c.x) << c.upperState << " at weight " << c.weight;
    }
    // The base layer counts in full whatever weight it is given.
    m_animator->SetLayerWeight(0, 0.0f);
    m_animator->Play("none", 1, 0.0f);
    // Clears the 10 left by the last case. Without this the check below would pass even if the
    // base layer wrote nothing at weight 0.
    Title().SetLocalPosition(Vector3(0.0f));
    Frame(0.02);
    EXPECT_FLOAT_EQ(Title().LocalPosition().x, 10.0f);
}

TEST_F(AnimatorTrackTest, ACrossFadeBlendsFromTheSourceValuesToTheTargetValues)
{
    // Both animate x; only "from" animates the scale, only "to" the alpha.
    Use({AnimatorState{.name = "from",
                       .tracks = {Track("Panel/Title", AnimatedProperty::LOCAL_POSITION_X, {{0.0f, 0.0f}}),
                                  Track("Panel/Title", AnimatedProperty::LOCAL_SCALE_X, {{0.0f, 2.0f}})}},
         AnimatorState{.name = "to",
                       .tracks = {Track("Panel/Title", AnimatedProperty::LOCAL_POSITION_X, {{0.0f, 10.0f}}),
                                  Track("", AnimatedProperty::GROUP_ALPHA, {{0.0f, 0.0f}})}}});
    // "from" has no alpha track, so this value survives the first step and becomes the start of
    // the alpha blend.
    m_group->SetAlpha(0.8f);
    Frame(0.02);
    m_animator->CrossFadeInFixedTime("to", 0.2f);
    Frame(0.02); // the fade begins: all source
    EXPECT_FLOAT_EQ(Title().LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(m_group->Alpha(), 0.8f);
    // 0.05 s of the 0.2 s fade is a quarter: x goes from 0 to 2.5, and alpha from 0.8 towards 0
    // reaches 0.8 - 0.25 * 0.8 = 0.6.
    Frame(0.05);
    EXPECT_NEAR(Title().LocalPosition().x, 2.5f, 1e-4f); // a quarter of the way
    EXPECT_NEAR(m_group->Alpha(), 0.6f, 1e-4f);          // from the value the fade began with
    EXPECT_FLOAT_EQ(Title().LocalScale().x, 2.0f);       // only the source has it: stays put
    Frame(0.05);
    EXPECT_NEAR(Title().LocalPosition().x, 5.0f, 1e-4f);
    // Brings the fade to its full 0.2 s. "to" is now the only state playing and has no scale
    // track, so the scale keeps the last value "from" wrote and does not return to 1.
    Frame(0.1);
    EXPECT_FALSE(m_animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(Title().LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(m_group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Title().LocalScale().x, 2.0f);
}

TEST_F(AnimatorTrackTest, LengthComesFromTheTracksUnlessAuthoredAndLoopingStatesWrap)
{
    const AnimationTrack ramp = Ramp("Panel/Title", AnimatedProperty::LOCAL_POSITION_X, 0.0f, 10.0f, 0.5f);
    Use({AnimatorState{.name = "idle"}, AnimatorState{.name = "loop", .loop = true, .tracks = {ramp}},
         AnimatorState{.name = "once", .tracks = {ramp}},
         AnimatorState{.name = "long", .clipLength = 2.0f, .loop = true, .tracks = {ramp}}});
    EXPECT_FLOAT_EQ(m_animator->GetCurrentStateInfo(0).length, 1.0f); // no tracks: as before
    struct Case
    {
        const char* state;
        float seconds;
        float length;
        float x;
    };
    // For "loop", 0.6 s of a 0.5 s state is 1.2 plays; the remaining 0.2 play is 0.1 s into the
    // ramp, so x is 2. "long" has an authored 2 s that overrides the 0.5 s of its tracks, so at
    // 2.1 s it is also 0.1 s into its second play.
    const Case cases[] = {
        {"loop", 0.6f, 0.5f, 2.0f},  // 1.2 plays: wrapped
        {"once", 0.6f, 0.5f, 10.0f}, // held at the end
        {"long", 1.0f, 2.0f, 10.0f}, // the tracks are over before the clip
        {"long", 2.1f, 2.0f, 2.0f},  // and start again when it wraps
    };
    for (const Case& c : cases)
    {
        PlayFromStart(c.state);
        // Rounded, not truncated: the float quotient can fall just below a whole number, and a
        // plain cast would then run one frame too few.
        Frames(static_cast<int>(std::lround(c.seconds / 0.05f)), 0.05);
        EXPECT_FLOAT_EQ(m_animator->GetCurrentStateInfo(0).length, c.length) << c.state;
        EXPECT_NEAR(Title().LocalPosition().x, c.x, 1e-3f) << c.state << " after " << c.seconds << " s";
    }
}

TEST_F(AnimatorTrackTest, AStateWithoutTracksLeavesEverythingAlone)
{
    Use({AnimatorState{.name = "fade", .tracks = {Ramp("", AnimatedProperty::GROUP_ALPHA, 0.0f, 1.0f)}},
         AnimatorState{.name = "still", .loop = true}});
    Frame(0.02);
    PlayFromStart("still");
    // These values are set after the switch to "still", because a step of "fade" would overwrite
    // the alpha. The 3 s that follow take the 1 s looping state through several wraps, so a write
    // on wrapping would show too.
    m_group->SetAlpha(0.3f);
    Title().SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    Title().SetLocalScale(Vector3(0.5f));
    m_image->SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    Frames(60, 0.05);
    EXPECT_FLOAT_EQ(m_group->Alpha(), 0.3f);
    EXPECT_EQ(Title().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Title().LocalScale(), Vector3(0.5f));
    EXPECT_FLOAT_EQ(m_image->GetColor().g, 0.2f);
    EXPECT_FALSE(m_log.Contains(LogSeverity::WARNING, "Animator"));
}

TEST_F(AnimatorTrackTest, TheAnimatedValueReturnsAfterCodeMovedTheObject)
{
    // What a late update that offsets the animated position relies on.
    Use({AnimatorState{.name = "hold",
                       .tracks = {Track("", AnimatedProperty::LOCAL_POSITION_Y, {{0.0f, 5.0f}})}}});
    Frame(0.02);
    // The track's value is 5 at every time, so each pass shows that it is written again at each
    // step even though the sampled value has not changed. Skipping unchanged values would leave y
    // at 105.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(m_root->GetTransform()->LocalPosition().y, 5.0f);
        m_root->GetTransform()->SetLocalPosition(Vector3(0.0f, 105.0f, 0.0f));
        Frame(0.02);
    }
}

TEST_F(AnimatorTrackTest, FaultyTracksAreErrorsNamingControllerStateAndTrack)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using P = AnimatedProperty;
    struct Case
    {
        AnimationTrack bad;
        const char* fragment;
    };
    // "Plain" exists but has neither canvas group nor image, so its path resolves and the property
    // is what fails. A path that resolves to nothing is only a warning, as the next test shows.
    const Case cases[] = {
        {Track("Panel", P::LOCAL_POSITION_X, {}), "no keys"},
        {Track("Panel", P::LOCAL_POSITION_X, {{0.5f, 1.0f}, {0.1f, 2.0f}}), "key 1 comes before"},
        {Track("Panel", P::LOCAL_POSITION_X, {{0.0f, nan}}), "not finite"},
        {Track("Panel/Title", P::LOCAL_SCALE_X, {{0.0f, 1.0f}}), "animates that property twice"},
        {Track("Plain", P::GROUP_ALPHA, {{0.0f, 0.5f}}), "cannot take the property"},
        {Track("Plain", P::COLOR_A, {{0.0f, 0.5f}}), "cannot take the property"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fragment);
        m_log.Clear();
        // The previous case ends with the scale at 2, the very value expected below, so it has to
        // be put back for the check to mean anything.
        Title().SetLocalScale(Vector3(1.0f));
        Use({AnimatorState{.name = "bad",
                           .tracks = {Ramp("Panel/Title", P::LOCAL_SCALE_X, 1.0f, 3.0f), c.bad}}});
        // No frame has run since Use, so the faults are reported while binding. The faulty track
        // comes second in its state, hence index 1.
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Animator on 'popup': controller '(made in code)', "
                                                       "state 'Base Layer.bad', track 1 ("));
        EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, c.fragment));
        Frames(2, 0.25); // the good track still plays (the default state runs from its binding)
        // Half a second of the 1 s ramp from 1 to 3 gives 2. In the duplicate case this also shows
        // that the first track for a property wins, since the second would hold the scale at 1.
        EXPECT_NEAR(Title().LocalScale().x, 1.0f + 2.0f * 0.5f, 1e-4f);
    }
}

TEST_F(AnimatorTrackTest, APathMissingAtBindingIsWarnedOnceAndAnimatesOnceItExists)
{
    const AnimationTrack later = Track("Later", AnimatedProperty::LOCAL_POSITION_X, {{0.0f, 4.0f}});
    Use({AnimatorState{.name = "s", .tracks = {later}}});
    EXPECT_TRUE(
        m_log.Contains(LogSeverity::WARNING, "state 'Base Layer.s', track 0 (LOCAL_POSITION_X of 'Later')"));
    EXPECT_FALSE(m_log.Contains(LogSeverity::ERROR, "Later"));
    m_log.Clear();
    // Binds again with the path still missing, which would repeat the warning if the animator did
    // not remember having given it.
    m_animator->Rebind();
    Frames(3);
    EXPECT_FALSE(m_log.Contains(LogSeverity::WARNING, "Later")); // once per animator

    GameObject* child = GameObject::Create("Later");
    child->GetTransform()->SetParent(m_root->GetTransform(), false);
    Frame(0.02);
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalPosition().x, 4.0f);
    // A target destroyed and made again is found again.
    Destroy(child);
    // Lets a frame pass between the destruction and the new object of the same name, so the
    // animator has to give up the old target and look the path up again.
    Frame(0.02);
    GameObject* again = GameObject::Create("Later");
    again->GetTransform()->SetParent(m_root->GetTransform(), false);
    Frame(0.02);
    EXPECT_FLOAT_EQ(again->GetTransform()->LocalPosition().x, 4.0f);
}

TEST_F(AnimatorTrackTest, TheAuthoredPopUpControllerPlaysItsIntroAndOutro)
{
    AssetDatabase::SetDefaultRoot();
    auto* controller = Resources::Load<AnimatorController>("Animations/PopUp");
    ASSERT_NE(controller, nullptr);
    m_animator->SetController(controller);
    EXPECT_TRUE(m_animator->GetCurrentStateInfo(0).IsName("Intro")); // the default state
    PlayFromStart("Intro");
    EXPECT_FLOAT_EQ(m_root->GetTransform()->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(m_group->Alpha(), 0.0f);
    // Halfway through the 0.25 s intro: the scale goes from 0.8 to 1 and reads 0.9, and alpha goes
    // from 0 to 1 and reads 0.5.
    Frame(0.125);
    EXPECT_NEAR(m_root->GetTransform()->LocalScale().y, 0.9f, 1e-4f);
    EXPECT_NEAR(m_group->Alpha(), 0.5f, 1e-4f);
    Frame(0.125);
    EXPECT_TRUE(m_animator->GetCurrentStateInfo(0).IsFinished());
    EXPECT_FLOAT_EQ(m_root->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(m_group->Alpha(), 1.0f);

    PlayFromStart("Outro");
    Frame(0.25);
    EXPECT_FLOAT_EQ(m_root->GetTransform()->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(m_group->Alpha(), 0.0f);
    EXPECT_FALSE(m_log.Contains(LogSeverity::ERROR, ""));
}

TEST_F(AnimatorTrackTest, AnUnknownPropertyIsALoadErrorNamingTheFileAndTheTrack)
{
    Engine::Testing::ScratchDir scratch;
    // The output stream creates the file but not its directories, so these must exist first. The
    // stream is a temporary that closes at the end of its statement, so the file is complete
    // before the database is pointed at it.
    std::filesystem::create_directories(scratch / "Resources/Animations");
    std::ofstream(scratch / "Resources/Animations/Bad.asset.json") << R"({"type": "AnimatorController",
        "fields": {"m_layers": [{"states": [{"name": "Intro", "tracks": [
            {"path": "", "property": "LOCAL_SCALE_X", "keys": [{"time": 0, "value": 1}]},
            {"path": "", "property": "ALPHA", "keys": [{"time": 0, "value": 1}]}]}]}]}})";
    AssetDatabase::SetRoot(scratch.Path());
    // One unknown property rejects the whole controller, even though the track before it is valid.
    EXPECT_EQ(Resources::Load<AnimatorController>("Animations/Bad"), nullptr);
    // The root is set through a static call and outlives this fixture's objects, so it is put back
    // before the test ends.
    AssetDatabase::SetDefaultRoot();
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Bad.asset.json"));
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "tracks[1].property"));
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "unknown value 'ALPHA'"));
}

} // namespace

namespace
{

TEST_F(AnimatorTrackTest, AnAnimatorSwitchedOffByAnotherOnesTrackStopsInThatStep)
{
    GameObject* panel = m_root->GetTransform()->Find("Panel")->GetGameObject();
    Animator* inner = panel->AddComponent<Animator>(); // evaluated after the pop-up's animator
    // Without this, switching the panel off would reset the inner animator, and the time it
    // stopped at could not be read below.
    inner->SetKeepStateOnDisable(true);
    AnimatorController innerController(
        {AnimatorLayer{.states = {AnimatorState{.name = "run", .loop = true}}}}, {});
    inner->SetController(&innerController);
    // Steps fall on multiples of 0.02 s and the keys at 0.09 s and 0.29 s lie between them, so
    // small rounding errors in the summed time cannot move a switch to another step.
    Use({AnimatorState{
        .name = "blink",
        .tracks = {Track("Panel", AnimatedProperty::ACTIVE, {{0.0f, 1.0f}, {0.09f, 0.0f}, {0.29f, 1.0f}})}}});
    Frames(5, 0.02); // the fifth step switches the panel off before its animator's turn
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(AnimationSystem::Get().Count(), 1u);
    // Four steps of 0.02 s. The inner state has no tracks and lasts 1 s, so normalised time equals
    // seconds; a value of 0.10 would mean it was still evaluated in the step that switched it off.
    EXPECT_NEAR(inner->GetCurrentStateInfo(0).normalizedTime, 0.08f, 1e-4f);
    Frames(10, 0.02); // on again at 0.3 s, and evaluated in that same step
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(AnimationSystem::Get().Count(), 2u);
    // One more step on top of the 0.08 it kept: it missed steps 5 to 14 and ran again in step 15,
    // where the outer time reaches 0.30 s.
    EXPECT_NEAR(inner->GetCurrentStateInfo(0).normalizedTime, 0.10f, 1e-4f);
}

} // namespace

namespace
{

// Steady-state evaluation of tracks, including the cross-fade between two states, allocates
// nothing.
TEST_F(AnimatorTrackTest, EvaluatingTracksAllocatesNothing)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    Use({AnimatorState{.name = "in",
                       .loop = true,
                       .tracks = {Ramp("", AnimatedProperty::GROUP_ALPHA, 0.0f, 1.0f),
                                  Ramp("Panel/Title", AnimatedProperty::LOCAL_SCALE_X, 0.5f, 1.0f),
                                  Ramp("Panel/Title", AnimatedProperty::COLOR_A, 0.0f, 1.0f)}},
         AnimatorState{.name = "out",
                       .loop = true,
                       .tracks = {Ramp("", AnimatedProperty::GROUP_ALPHA, 1.0f, 0.0f),
                                  Ramp("Panel/Title", AnimatedProperty::LOCAL_ROTATION_Z, 0.0f, 90.0f)}}});
    Frames(3); // bound and running
    m_animator->CrossFade("out", 0.5f, 0);
    Frames(3);

    // Created only after binding, the first steps and the start of the fade, so that allocations
    // made while setting up are not counted.
    Squad::Testing::AllocationCount count;
    Frames(50); // through the rest of the fade and looping on
    EXPECT_EQ(count.Value(), 0);
    // Shows that the fade has completed, so the zero count is not just that of frames that stayed
    // in "in".
    EXPECT_TRUE(m_animator->GetCurrentStateInfo(0).IsName("out"));
    EXPECT_GT(Title().LocalEulerAngles().z, 0.0f);
}

} // namespace
