#include "support/TestWorld.h"

#include "framework/gameplay/Ghosts/GhostPlayer.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <vector>

using MWGameplay::GhostManager;
using MWGameplay::GhostPlayer;
using MWGameplay::IGhostPlayer;

namespace
{
// Writes down what the player tells it.
class RecordingOpponent : public Engine::Behaviour, public IGhostPlayer
{
public:
    struct Pose
    {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        // The pointer is kept and not the values behind it, so it must be read while the recording
        // it points into still exists.
        const std::vector<GhostManager::Metadata>* metadata;
    };

    void SetRecordData(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                       const std::vector<GhostManager::Metadata>* metadata) override
    {
        poses.push_back({position, rotation, metadata});
    }
    // Each call carries the index of one set bit, so a sample with several bits gives several
    // entries.
    void TriggerEvent(int32_t recordedEvent, const std::vector<GhostManager::Metadata>*) override
    {
        events.push_back(recordedEvent);
    }
    void Finish() override { ++finishes; }
    bool IsMoving() override { return moving; }
    float RubberBandingValue() override
    {
        ++bandAsked;
        return band;
    }

    std::vector<Pose> poses;
    std::vector<int32_t> events;
    int finishes = 0;
    bool moving = true;
    float band = 1.0f;
    int bandAsked = 0;
};

// `count` samples along +X, one unit apart, with the given events word on every sample.
GhostManager::GhostData GhostLine(size_t count, float frameRate, int32_t events = 0)
{
    GhostManager::GhostData data;
    data.m_fileName = "line";
    data.m_frameRate = frameRate;
    // This is one interval longer than the time of the last sample, (count - 1) / rate, where
    // playback ends: 91 samples at 30 Hz finish at 3 s.
    data.m_recordingTime = static_cast<float>(count) / frameRate;
    // Sample 0 gets 0 instead of the given word, so 4 samples with one bit each yield 3 events.
    for (size_t i = 0; i < count; ++i)
        data.m_frames.emplace_back(Engine::Vector3(static_cast<float>(i), 0.0f, 0.0f),
                                   Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), i == 0 ? 0 : events);
    return data;
}

class GhostPlayerTest : public Squad::Testing::TestWorld
{
protected:
    // A player on an object at `start`, reset by its first frame, driving an opponent; with no
    // blend-in unless asked for, so that poses are the recording's.
    void Make(const Engine::Vector3& start = Engine::Vector3(0.0f), float lerpTime = 0.0f)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Ghost");
        object->GetTransform()->SetPosition(start);
        m_opponent = object->AddComponent<RecordingOpponent>();
        m_player = object->AddComponent<GhostPlayer>();
        m_player->SetLerpTime(lerpTime);
        m_player->RegisterAIController(m_opponent);
        // This frame must come after the position is set, because the reset takes the object's
        // position as the point the blend starts from.
        Frame();
    }

    GhostPlayer* m_player = nullptr;
    RecordingOpponent* m_opponent = nullptr;
};

// Playback time times rate gives p: its whole part picks a sample and its fraction blends towards
// the next. At 4 Hz, 0.125 s gives p = 0.5 and x = 0.5.
TEST_F(GhostPlayerTest, InterpolatesThePoseAtThePlaybackTime)
{
    Make();
    GhostManager::GhostData data = GhostLine(10, 4.0f);
    data.m_frames[1].rotation = Engine::Quaternion(0.0f, 0.0f, 1.0f, 0.0f); // 180 degrees about Y
    m_player->StartPlayback(data);
    m_player->InternalUpdate(0.125f); // p = 0.5
    m_player->InternalUpdate(0.5f);   // p = 2.5
    ASSERT_EQ(m_opponent->poses.size(), 2u);
    EXPECT_FLOAT_EQ(m_opponent->poses[0].position.x, 0.5f);
    // Half of 180 degrees is 90, whose quaternion has y = sin 45 = sqrt(0.5). The sign is dropped
    // because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(m_opponent->poses[0].rotation.y), std::sqrt(0.5f), 1e-5f) << "halfway round";
    EXPECT_FLOAT_EQ(m_opponent->poses[1].position.x, 2.5f);
    EXPECT_FLOAT_EQ(m_player->PlaybackTime(), 0.625f);
}

// The last of 91 samples has index 90, at 3 s or 24 steps of 0.125 s. That step is exact in
// binary, so 23 updates stop at 2.875 s and the 24th lands on the end without rounding.
TEST_F(GhostPlayerTest, FinishesOnceWhenTheLastSampleIsReached)
{
    Make();
    m_player->StartPlayback(GhostLine(91, 30.0f));
    for (int i = 0; i < 23; ++i)
        m_player->InternalUpdate(0.125f);
    EXPECT_EQ(m_opponent->poses.size(), 23u);
    EXPECT_EQ(m_opponent->finishes, 0);
    m_player->InternalUpdate(0.125f); // 3 s: sample 90, the last
    EXPECT_EQ(m_opponent->finishes, 1);
    EXPECT_EQ(m_opponent->poses.size(), 23u) << "no pose in the finishing update";
    EXPECT_FALSE(m_player->IsPlaying());
    m_player->InternalUpdate(0.125f);
    EXPECT_EQ(m_opponent->finishes, 1);

    // With one sample the last index is 0, which p = 0.03 has already passed.
    m_player->StartPlayback(GhostLine(1, 30.0f));
    m_player->InternalUpdate(0.001f);
    EXPECT_EQ(m_opponent->finishes, 2) << "a single sample finishes in the first update";
}

// The pose is mixed from the initial position towards the recording with weight time / blend time,
// held at 1. From x = 10 to a recording at x = 0, 1.5 / 3 gives 5, 3 / 3 gives 0, and 3.5 s stays
// at 0.
TEST_F(GhostPlayerTest, BlendsInFromTheStartingPosition)
{
    Make(Engine::Vector3(10.0f, 0.0f, 0.0f), 3.0f);
    GhostManager::GhostData still = GhostLine(200, 30.0f);
    for (GhostManager::Frame& frame : still.m_frames)
        frame.position = Engine::Vector3(0.0f, 0.0f, 0.0f);
    m_player->StartPlayback(still);
    m_player->InternalUpdate(1.5f);
    m_player->InternalUpdate(1.5f);
    m_player->InternalUpdate(0.5f);
    ASSERT_EQ(m_opponent->poses.size(), 3u);
    EXPECT_FLOAT_EQ(m_opponent->poses[0].position.x, 5.0f) << "halfway at half the blend time";
    EXPECT_FLOAT_EQ(m_opponent->poses[1].position.x, 0.0f);
    EXPECT_FLOAT_EQ(m_opponent->poses[2].position.x, 0.0f);
}

// The player remembers the last sample whose events it delivered and goes on from there. At 10 Hz,
// 0.45 s is p = 4.5 and passes samples 1 to 4; 0.5 s more is p = 9.5 and passes 5 to 9. Within a
// sample the lowest bit comes first.
TEST_F(GhostPlayerTest, DeliversTheEventsOfEverySamplePassedOnceInOrder)
{
    Make();
    GhostManager::GhostData data = GhostLine(20, 10.0f);
    for (int32_t k = 1; k < 20; ++k)
        data.m_frames[static_cast<size_t>(k)].events = 1 << k;
    data.m_frames[9].AddMetadata(GhostManager::Metadata(9, 99));
    data.m_frames[3].events = static_cast<int32_t>(0x80000003u);
    m_player->StartPlayback(data);
    m_player->InternalUpdate(0.45f); // samples 1..4
    EXPECT_EQ(m_opponent->events, (std::vector<int32_t>{1, 2, 0, 1, 31, 4})) << "bit 31 after the lower bits";
    EXPECT_EQ(m_opponent->poses.back().metadata, nullptr);
    m_opponent->events.clear();
    m_player->InternalUpdate(0.5f); // samples 5..9 at once
    EXPECT_EQ(m_opponent->events, (std::vector<int32_t>{5, 6, 7, 8, 9}));
    ASSERT_NE(m_opponent->poses.back().metadata, nullptr);
    EXPECT_EQ(m_opponent->poses.back().metadata->front().integerValue, 99) << "sample 9's values";
    m_opponent->events.clear();
    // p moves from 9.5 to 9.6 inside sample 9, whose metadata went out with the earlier pose and
    // is not repeated.
    m_player->InternalUpdate(0.01f);
    EXPECT_TRUE(m_opponent->events.empty()) << "no new sample passed";
    EXPECT_EQ(m_opponent->poses.back().metadata, nullptr);

    // A rewind longer than the time played stops at 0. It leaves the last delivered sample at 9,
    // so playing up to p = 9.5 again passes nothing new.
    m_player->Rewind(100.0f);
    EXPECT_EQ(m_player->PlaybackTime(), 0.0f);
    m_player->InternalUpdate(0.95f);
    EXPECT_TRUE(m_opponent->events.empty()) << "a rewind does not deliver events again";
}

// One step of 1 s jumps past the last sample at 0.3 s. The events of samples 1, 2 and 3 must still
// come out before playback ends.
TEST_F(GhostPlayerTest, DeliversTheLastSamplesEventsBeforeFinishing)
{
    Make();
    m_player->StartPlayback(GhostLine(4, 10.0f, 1 << 6));
    m_player->InternalUpdate(1.0f);
    EXPECT_EQ(m_opponent->events, (std::vector<int32_t>{6, 6, 6}));
    EXPECT_EQ(m_opponent->finishes, 1);
}

// The step is multiplied by the speed modifier, and by the rubber band as well when the manager's
// flag is on: 0.1 x 2 = 0.2 without it, 0.1 x 2 x 1.5 = 0.3 with it.
TEST_F(GhostPlayerTest, SpeedFollowsTheRubberBandOnlyWhenTheRecorderAsksForIt)
{
    GhostManager* manager = Engine::GameObject::Create("Ghosts")->AddComponent<GhostManager>();
    Make();
    m_opponent->band = 1.5f;
    m_player->StartPlayback(GhostLine(100, 10.0f));
    m_player->InternalUpdate(0.1f);
    EXPECT_EQ(m_opponent->bandAsked, 0);
    EXPECT_FLOAT_EQ(m_player->PlaybackTime(), 0.1f);
    m_player->SetSpeedModifier(2.0f);
    m_player->InternalUpdate(0.1f);
    EXPECT_FLOAT_EQ(m_player->PlaybackTime(), 0.3f) << "twice as fast";

    manager->SetUseRubberBandingOnPlay(true);
    // The reset puts the time back to 0, so the check below sees the next step alone.
    GhostPlayer::SendGhostResetEvent();
    EXPECT_EQ(m_player->PlaybackTime(), 0.0f);
    m_player->InternalUpdate(0.1f);
    EXPECT_EQ(m_opponent->bandAsked, 1);
    EXPECT_FLOAT_EQ(m_player->RubberBandSpeedControl(), 3.0f);
    EXPECT_FLOAT_EQ(m_player->PlaybackTime(), 0.3f);
}

// Samples 1 to 99 carry an event, so a hidden advance of 1 s would show in the list even without a
// pose.
TEST_F(GhostPlayerTest, StandsStillWhileTheOpponentDoesNotMove)
{
    Make();
    m_player->StartPlayback(GhostLine(100, 10.0f, 1));
    m_opponent->moving = false;
    m_player->InternalUpdate(1.0f);
    EXPECT_EQ(m_player->PlaybackTime(), 0.0f);
    EXPECT_TRUE(m_opponent->events.empty());
    EXPECT_TRUE(m_opponent->poses.empty());
}

TEST_F(GhostPlayerTest, UnsafeStepsAndRecordingsAreHarmless)
{
    Make();
    m_player->StartPlayback(GhostLine(100, 10.0f));
    // 1 s at speed -5 would lead to -5 s; the time is held at 0 and the pose is that of sample 0.
    m_player->SetSpeedModifier(-5.0f);
    m_player->InternalUpdate(1.0f);
    EXPECT_EQ(m_player->PlaybackTime(), 0.0f) << "never before the start";
    EXPECT_FLOAT_EQ(m_opponent->poses.back().position.x, 0.0f);
    // The product 1e40 is beyond the range of a float. It has to be caught before it becomes a
    // sample index, because converting an out-of-range float to an integer is undefined.
    m_player->SetSpeedModifier(1e30f);
    m_player->InternalUpdate(1e10f);
    EXPECT_EQ(m_opponent->finishes, 1) << "a huge step ends playback instead of overflowing";

    GhostManager::GhostData noRate = GhostLine(5, 0.0f);
    m_player->StartPlayback(noRate);
    m_player->InternalUpdate(0.1f);
    GhostManager::GhostData noFrames = GhostLine(0, 10.0f);
    m_player->StartPlayback(noFrames);
    m_player->InternalUpdate(0.1f);
    EXPECT_EQ(m_opponent->finishes, 3);

    m_player->RegisterAIController(nullptr);
    m_player->StartPlayback(GhostLine(5, 10.0f));
    m_player->InternalUpdate(0.1f);
    m_player->InternalUpdate(0.1f);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::WARNING), 3u)
        << "two empty recordings, one missing controller";
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "no controller"));
}

// A reset sets time and last sample to 0 and takes the current position as the new initial one:
// the first player was moved to x = 7, so a blend starts there and not at x = 1.
TEST_F(GhostPlayerTest, ResetsEveryLivePlayerAndForgetsDestroyedOnes)
{
    Make(Engine::Vector3(1.0f, 0.0f, 0.0f));
    GhostPlayer* first = m_player;
    Make(Engine::Vector3(2.0f, 0.0f, 0.0f));
    first->StartPlayback(GhostLine(100, 10.0f));
    m_player->StartPlayback(GhostLine(100, 10.0f));
    first->InternalUpdate(1.0f);
    m_player->InternalUpdate(1.0f);
    first->GetTransform()->SetPosition(Engine::Vector3(7.0f, 0.0f, 0.0f));
    GhostPlayer::SendGhostResetEvent();
    EXPECT_EQ(first->PlaybackTime(), 0.0f);
    EXPECT_EQ(m_player->PlaybackTime(), 0.0f);
    EXPECT_EQ(first->LastFrame(), 0);
    EXPECT_EQ(first->InitialPosition(), Engine::Vector3(7.0f, 0.0f, 0.0f));
    EXPECT_TRUE(first->IsPlaying()) << "a reset keeps the recording";
    Engine::DestroyImmediate(first->GetGameObject());
    // A destroyed player must have left the event by now, or this call would reach a dead object.
    GhostPlayer::SendGhostResetEvent();
    EXPECT_EQ(GhostPlayer::GhostReset.Count(), 1u);
}

// By default playback advances in physics steps, whose number can differ by one from the number of
// frames, hence the tolerance. In the late update it follows the frame time itself, 3 x 0.05 =
// 0.15 s.
TEST_F(GhostPlayerTest, StepsInThePhysicsStepOrInTheLateUpdate)
{
    Make();
    m_player->StartPlayback(GhostLine(1000, 10.0f));
    Frames(5, 0.02);
    EXPECT_NEAR(m_player->PlaybackTime(), 5 * Engine::Time::FixedDeltaTime(), 0.021f)
        << "a step a frame, give or take one";
    m_player->SetFixedUpdateMode(false);
    const float before = m_player->PlaybackTime();
    Frames(3, 0.05);
    EXPECT_NEAR(m_player->PlaybackTime() - before, 0.15f, 1e-5f);
}
} // namespace
