// A channel's clip, end-of-clip callback, volumes and fades, driven through the audio manager
// as game code does.

#include "AudioRig.h"

#include "support/TestWorld.h"

#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using MWAudio::AudioManager;
using Squad::Testing::AudioRig;

namespace
{

// Drives the music and effects channels through an audio manager and reads the outcome from the
// channel's audio source. The fixture makes a fresh rig for each test once the base SetUp has run;
// a test then starts sounds or fades, steps frames and checks the source or a callback count. A
// frame lasts 0.02 s, so frame counts stand for times: 25 frames are 0.5 s. Several checks sit one
// frame either side of an end, so changing a clip length, pitch or fade time means recounting the
// frames around it.
constexpr int32_t MUSIC = AudioManager::CHANNEL_MUSIC;
constexpr int32_t SFX = AudioManager::CHANNEL_SFX;

class AudioChannelTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_rig = std::make_unique<AudioRig>(m_prefs);
    }

    AudioManager& Manager() { return m_rig->Manager(); }
    MWAudio::AudioChannel& Channel(int32_t channel) { return *Manager().GetChannel(channel); }
    Engine::AudioSource& Source(int32_t channel) { return *Manager().GetAudioSourceForChannel(channel); }
    // Plays `sound` on the music channel, counting its callbacks in `calls`.
    void Play(const MWAudio::AudioClipReference& sound, bool force, int& calls, int32_t delaySamples = 0,
              float pitch = 1.0f)
    {
        // The callback holds `calls` by reference, so the counter must outlive the frames stepped
        // after this call. Looping is off, which gives the clip an end to report.
        Manager().Play(
            &sound, MUSIC, delaySamples, force, false, [&calls] { ++calls; }, pitch);
    }

    // Held by pointer because the rig can be built only after the base SetUp, not together with
    // the fixture.
    std::unique_ptr<AudioRig> m_rig;
};

TEST_F(AudioChannelTest, ABusyChannelKeepsItsClipUnlessForcedAndOnlyTheLastCallbackRuns)
{
    const MWAudio::AudioClipReference& first = m_rig->MakeSound(1.0f);
    const MWAudio::AudioClipReference& second = m_rig->MakeSound(0.4f);
    int firstCalls = 0;
    int secondCalls = 0;

    Play(first, false, firstCalls);
    Play(second, false, secondCalls);
    EXPECT_EQ(Source(MUSIC).Clip(), first.Clip()) << "the current clip continues";
    Frames(25); // 0.5 s: past the second clip's length
    EXPECT_EQ(secondCalls, 0) << "the refused play's callback is never called";

    // Forcing replaces the clip halfway through the first one, and the 0.4 s count starts again
    // from here: 19 frames reach 0.38 s and the 20th reaches 0.40 s.
    Play(second, true, secondCalls);
    EXPECT_EQ(Source(MUSIC).Clip(), second.Clip());
    EXPECT_TRUE(Source(MUSIC).IsPlaying());
    Frames(19);
    EXPECT_EQ(secondCalls, 0);
    Frame();
    EXPECT_EQ(secondCalls, 1) << "at the forced clip's own end, 0.4 s after it started";
    // Another second brings the total to 1.9 s, well past the 1.0 s at which the first clip would
    // have ended, so a callback left over from it would have shown.
    Frames(50);
    EXPECT_EQ(firstCalls, 0) << "the replaced clip's callback was cancelled";
    EXPECT_EQ(secondCalls, 1) << "once, not again";

    Play(first, true, firstCalls);
    Manager().Stop(MUSIC);
    EXPECT_FALSE(Source(MUSIC).IsPlaying());
    // 1.2 s, longer than the 1.0 s clip that was stopped.
    Frames(60);
    EXPECT_EQ(firstCalls, 0) << "Stop cancels the callback";
}

TEST_F(AudioChannelTest, TheCallbackWaitsForTheDelayInSamplesAndTheClipAtItsPitch)
{
    const MWAudio::AudioClipReference& sound = m_rig->MakeSound(0.5f);
    int calls = 0;
    // A delay of DELAY_SAMPLE_RATE samples is one second, and pitch 2 halves the 0.5 s clip to
    // 0.25 s. The callback is due at 1.25 s, between frame 62 (1.24 s) and frame 63 (1.26 s).
    Play(sound, true, calls, MWAudio::AudioChannel::DELAY_SAMPLE_RATE, 2.0f); // 1 s of delay, then 0.25 s
    EXPECT_TRUE(Source(MUSIC).IsPlaying()) << "waiting to start counts as playing";
    EXPECT_FLOAT_EQ(Source(MUSIC).Pitch(), 2.0f);
    Frames(62); // 1.24 s
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);

    // Time spent paused does not count, and the game's time scale does not matter.
    Engine::Time::SetTimeScale(0.0f);
    Play(sound, true, calls); // 0.5 s
    // 0.2 s played, then 1 s paused, then 14 frames more make 0.48 s of playing; the next frame
    // reaches the clip's 0.5 s. Counting the pause would have fired the callback long before.
    Frames(10);
    Channel(MUSIC).Pause(0.0f);
    Frames(50);
    Channel(MUSIC).Unpause(0.0f);
    Frames(14);
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(AudioChannelTest, TheCallbackMayStartTheNextClipOnItsChannel)
{
    const MWAudio::AudioClipReference& sound = m_rig->MakeSound(0.2f);
    int calls = 0;
    // The function captures itself by reference, so it has to stay in scope while the clips run.
    // The first two calls start the clip again and the third does not: three plays of 0.2 s end
    // after about 30 frames, and the remaining frames show that no fourth call follows.
    std::function<void()> again = [&]
    {
        if (++calls < 3)
            Manager().Play(&sound, MUSIC, 0, true, false, again, 1.0f);
    };
    Manager().Play(&sound, MUSIC, 0, true, false, again, 1.0f);
    Frames(40);
    EXPECT_EQ(calls, 3);
}

TEST_F(AudioChannelTest, PlaySetsClipVolumeTimesBaseVolumeAtMostOneWithPitchAndLoop)
{
    const MWAudio::AudioClipReference& sound = m_rig->MakeSound(1.0f, 0.8f);
    struct Case
    {
        float baseVolume;
        float expected;
    };
    // With a clip volume of 0.8, base volumes 1 and 0.5 give 0.8 and 0.4. Base volume 2 would give
    // 1.6 and is held at 1, and -1 ends at 0 rather than below it.
    for (const Case& c : {Case{1.0f, 0.8f}, Case{0.5f, 0.4f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}})
    {
        SCOPED_TRACE(c.baseVolume);
        // The base volume has to be set before Play, which is where the product reaches the
        // source.
        Channel(SFX).SetVolume(c.baseVolume);
        Manager().Play(&sound, SFX, 0, true, true, {}, 1.5f);
        EXPECT_FLOAT_EQ(Source(SFX).Volume(), c.expected);
        EXPECT_TRUE(Source(SFX).Loop());
        EXPECT_FLOAT_EQ(Source(SFX).Pitch(), 1.5f);
    }
    Manager().SetLooping(SFX, false);
    EXPECT_FALSE(Source(SFX).Loop());

    // A one-shot plays over the clip and sets the source's pitch.
    const size_t voices = Engine::AudioSystem::Get().Voices().ActiveCount();
    Manager().PlayOneShot(&sound, SFX, 0.5f, 0.75f);
    // The one-shot adds a voice of its own beside the looping clip, but the pitch belongs to the
    // source they share, so it moves from 1.5 to 0.75.
    EXPECT_EQ(Engine::AudioSystem::Get().Voices().ActiveCount(), voices + 1);
    EXPECT_EQ(Source(SFX).Clip(), sound.Clip());
    EXPECT_FLOAT_EQ(Source(SFX).Pitch(), 0.75f);
}

TEST_F(AudioChannelTest, ATimedVolumeChangeIsLinearExactAtTheEndAndLeavesTheBaseVolume)
{
    Manager().SetChannelVolumeInTime(SFX, 0.2f, 1.0f);
    Frames(25);
    // Halfway from 1.0 to 0.2 is 0.6. The end value is compared exactly, because a fade must land
    // on its target without a rounding remainder.
    EXPECT_NEAR(Source(SFX).Volume(), 0.6f, 1e-4f);
    Frames(25);
    EXPECT_EQ(Source(SFX).Volume(), 0.2f);
    EXPECT_EQ(Channel(SFX).GetVolume(), 1.0f);

    const MWAudio::AudioClipReference& sound = m_rig->MakeSound(1.0f, 0.9f);
    Manager().Play(&sound, SFX, 0, true, false, {}, 1.0f);
    EXPECT_FLOAT_EQ(Source(SFX).Volume(), 0.9f) << "the next Play sets clip volume x base volume";
}

TEST_F(AudioChannelTest, ANewFadeOrASetAtOnceStopsTheRunningFade)
{
    Manager().SetChannelVolumeInTime(SFX, 0.0f, 1.0f);
    Frames(10);
    Manager().SetChannelVolumeInTime(SFX, 1.0f, 0.5f);
    // 0.6 s is enough for the 0.5 s fade to finish. The older fade, had it gone on, would be 0.8 s
    // into its second and still pulling the volume towards 0.
    Frames(30);
    EXPECT_EQ(Source(SFX).Volume(), 1.0f) << "the older fade, 0.2 s from its end by now, was stopped";

    Manager().SetChannelVolumeInTime(SFX, 0.0f, 1.0f);
    Frames(10);
    // A duration of zero sets the volume at once; the 1.2 s that follow would let a surviving fade
    // reach 0.
    Manager().SetChannelVolumeInTime(SFX, 0.5f, 0.0f);
    Frames(60);
    EXPECT_EQ(Source(SFX).Volume(), 0.5f);

    Manager().SetChannelVolumeInTime(SFX, 0.0f, 1.0f);
    Frames(10);
    // The fade started from 0.5 and has run for 0.2 of its 1 s, which leaves 0.4. The resume
    // freezes it there and does not jump to the base volume.
    Channel(SFX).Unpause(0.0f);
    Frames(60);
    EXPECT_NEAR(Source(SFX).Volume(), 0.4f, 1e-4f) << "a resume stops the timed change too";

    // A NaN target is refused with an error and the volume stays as it was.
    Manager().SetChannelVolumeInTime(SFX, std::nanf(""), 0.0f);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "is not a number"));
    EXPECT_NEAR(Source(SFX).Volume(), 0.4f, 1e-4f);
}

TEST_F(AudioChannelTest, UnpauseAfterPauseResumesAndRisesBackToTheBaseVolume)
{
    const MWAudio::AudioClipReference& sound = m_rig->MakeSound(5.0f);
    Manager().Play(&sound, MUSIC, 0, true, true, {}, 1.0f);
    // Set after Play, this changes the base volume but not the source, which still plays at 1.0.
    // The pause below therefore fades from 1.0, the resume rises to 0.8.
    Channel(MUSIC).SetVolume(0.8f);

    Manager().PauseChannel(MUSIC, 0.5f);
    EXPECT_TRUE(Channel(MUSIC).GetChannelPaused());
    // 0.26 s of a 0.5 s fade leaves about 0.48, hence the wide tolerance. The channel already
    // reports itself paused while its source is still sounding.
    Frames(13);
    EXPECT_NEAR(Source(MUSIC).Volume(), 0.5f, 0.03f);
    EXPECT_TRUE(Source(MUSIC).IsPlaying()) << "it pauses on reaching silence";
    Frames(13);
    EXPECT_EQ(Source(MUSIC).Volume(), 0.0f);
    EXPECT_TRUE(Source(MUSIC).IsPaused());

    Manager().UnpauseChannel(MUSIC, 0.5f);
    EXPECT_FALSE(Channel(MUSIC).GetChannelPaused());
    EXPECT_TRUE(Source(MUSIC).IsPlaying()) << "the source resumes at once";
    Frames(13);
    EXPECT_NEAR(Source(MUSIC).Volume(), 0.4f, 0.03f);
    Frames(13);
    EXPECT_EQ(Source(MUSIC).Volume(), 0.8f) << "the base volume, in about half a second";

    Manager().PauseChannel(MUSIC, 0.0f);
    EXPECT_TRUE(Source(MUSIC).IsPaused()) << "at once";
    // An immediate pause skips the fade and leaves the volume alone, so an immediate resume has
    // nothing to restore.
    EXPECT_EQ(Source(MUSIC).Volume(), 0.8f);
    Manager().UnpauseChannel(MUSIC, 0.0f);
    EXPECT_TRUE(Source(MUSIC).IsPlaying());
}

} // namespace
