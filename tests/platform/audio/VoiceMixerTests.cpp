/*
 * Tests the voice mixer alone, with no audio system or device behind it. Voices are started from
 * small sample buffers, and what Mix writes is compared with values worked out by hand. Mix also
 * moves the voices on, so the length and order of the calls decide what the next one reads. A
 * single voice is reached through the id that Start returned, and sets of voices through an owner
 * or group number.
 */
#include "platform/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace
{

constexpr int32_t OUTPUT_RATE = 8000;

// Data is interleaved: with two channels, each pair of values is one frame, left then right.
std::shared_ptr<const AudioSamples> Samples(std::vector<float> data, int32_t channels = 1,
                                            int32_t frequency = OUTPUT_RATE)
{
    auto samples = std::make_shared<AudioSamples>();
    samples->data = std::move(data);
    samples->channels = channels;
    samples->frequency = frequency;
    return samples;
}

// 0, 0.1, ..., 0.7: every frame's value tells where the voice read it.
std::shared_ptr<const AudioSamples> Ramp(int32_t frequency = OUTPUT_RATE)
{
    return Samples({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, 1, frequency);
}

std::vector<float> Mix(VoiceMixer& mixer, size_t frames)
{
    // Filled with 99 so that Mix must overwrite the whole buffer, silence included; adding to what
    // is there would show up at once.
    std::vector<float> out(frames * static_cast<size_t>(mixer.OutputChannels()), 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // A size mismatch leaves this helper before the loop can index past the shorter vector; the
    // calling test still goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "frame " << i;
}

class VoiceMixerTest : public ::testing::Test
{
protected:
    // Mono at the clips' default rate, so at pitch 1 one output frame reads exactly one clip
    // frame.
    void SetUp() override { m_mixer.SetOutputFormat(OUTPUT_RATE, 1); }
    VoiceMixer m_mixer;
};

TEST_F(VoiceMixerTest, VolumeAndPitchOnAKnownBuffer)
{
    struct Case
    {
        const char* name;
        float gain;
        // Multiplied with the gain: 0.5 * 0.5 turns the ramp's 0.1 into 0.025.
        float scale;
        float pitch;
        // The read position moves by pitch * clipRate / OUTPUT_RATE per output frame, so half the
        // rate and half the pitch give the same output.
        int32_t clipRate;
        bool loop;
        std::vector<float> expected; // 10 output frames
    };
    // Positions between frames are interpolated linearly: 4.5 lies between 0.4 and 0.5 and reads
    // 0.45. Across the seam, 7.5 lies between the last frame's 0.7 and the first frame's 0 and
    // reads 0.35.
    const Case cases[] = {
        {"as recorded, then silence",
         1,
         1,
         1,
         OUTPUT_RATE,
         false,
         {0, .1f, .2f, .3f, .4f, .5f, .6f, .7f, 0, 0}},
        {"gain times scale",
         .5f,
         .5f,
         1,
         OUTPUT_RATE,
         false,
         {0, .025f, .05f, .075f, .1f, .125f, .15f, .175f, 0, 0}},
        {"double pitch skips frames", 1, 1, 2, OUTPUT_RATE, false, {0, .2f, .4f, .6f, 0, 0, 0, 0, 0, 0}},
        {"half pitch reads between frames",
         1,
         1,
         .5f,
         OUTPUT_RATE,
         false,
         {0, .05f, .1f, .15f, .2f, .25f, .3f, .35f, .4f, .45f}},
        {"a clip at half the rate plays at half speed",
         1,
         1,
         1,
         OUTPUT_RATE / 2,
         false,
         {0, .05f, .1f, .15f, .2f, .25f, .3f, .35f, .4f, .45f}},
        {"a loop wraps round", 1, 1, 1, OUTPUT_RATE, true, {0, .1f, .2f, .3f, .4f, .5f, .6f, .7f, 0, .1f}},
        // Positions 0, 1.5, ..., 7.5 (between the last frame and the first), 9 -> 1, 10.5 -> 2.5.
        {"a loop reads across the seam",
         1,
         1,
         1.5f,
         OUTPUT_RATE,
         true,
         {0, .15f, .3f, .45f, .6f, .35f, .1f, .25f, .4f, .55f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new mixer for each case, since looping and slow voices are still active when their
        // case ends and would be heard in the next.
        VoiceMixer mixer;
        mixer.SetOutputFormat(OUTPUT_RATE, 1);
        VoiceStart start;
        start.samples = Ramp(c.clipRate);
        start.gain = c.gain;
        start.scale = c.scale;
        start.pitch = c.pitch;
        start.loop = c.loop;
        const VoiceId voice = mixer.Start(start);
        ASSERT_TRUE(voice.IsValid());
        ExpectSamples(Mix(mixer, 10), c.expected);
        // Ten output frames use up the 8-frame ramp at normal or double speed. At half speed they
        // reach only position 5, and a loop has no end.
        EXPECT_EQ(mixer.State(voice).active, c.loop || c.pitch < 1.0f || c.clipRate < OUTPUT_RATE);
    }
}

TEST_F(VoiceMixerTest, ChannelsMapOntoTheOutput)
{
    // Two frames, (0.2, 0.6) and (-0.4, 0), whose means are 0.4 and -0.2.
    const auto stereo = Samples({0.2f, 0.6f, -0.4f, 0.0f}, 2);
    VoiceStart start;
    start.samples = stereo;
    m_mixer.Start(start);
    ExpectSamples(Mix(m_mixer, 2), {0.4f, -0.2f}); // mono output: the mean of left and right

    // The stereo voice has played both its frames, so only the two voices started below are heard.
    m_mixer.SetOutputFormat(OUTPUT_RATE, 2);
    m_mixer.Start(start);
    start.samples = Samples({0.1f, 0.3f});
    m_mixer.Start(start);
    // First frame: 0.2 + 0.1 on the left and 0.6 + 0.1 on the right. Second: -0.4 + 0.3 and 0 +
    // 0.3.
    ExpectSamples(Mix(m_mixer, 2), {0.3f, 0.7f, -0.1f, 0.3f}); // a mono clip feeds both sides
}

TEST_F(VoiceMixerTest, SumIsClampedAndDelayedVoicesStartLate)
{
    VoiceStart loud;
    loud.samples = Samples({0.8f, -0.8f, 0.8f});
    m_mixer.Start(loud);
    // A second voice from the same start: together they sum to 1.6 and -1.6, which the mixer
    // clamps to 1 and -1.
    m_mixer.Start(loud);
    VoiceStart late;
    late.samples = Samples({0.25f});
    // Counted in output frames: the first Mix call uses up three, which leaves one silent frame in
    // the next call.
    late.delayFrames = 4;
    const VoiceId delayed = m_mixer.Start(late);
    EXPECT_TRUE(m_mixer.State(delayed).delayed);
    ExpectSamples(Mix(m_mixer, 3), {1.0f, -1.0f, 1.0f});
    ExpectSamples(Mix(m_mixer, 3), {0.0f, 0.25f, 0.0f}); // frames 3, 4 (the delayed voice), 5
    EXPECT_EQ(m_mixer.ActiveCount(), 0u);
}

TEST_F(VoiceMixerTest, OwnerChangesReachOnlyThatOwnersVoices)
{
    VoiceStart a;
    a.samples = Samples({0.1f, 0.1f, 0.1f, 0.1f});
    a.owner = 1;
    VoiceStart b = a;
    b.owner = 2;
    b.scale = 2.0f;
    const VoiceId first = m_mixer.Start(a);
    m_mixer.Start(b);

    // The owner's gain works beside the voice's scale: 0.1 * 2 * 0.5 = 0.1, plus 0.1 from owner 1.
    // If it replaced the scale, the sum would be 0.15.
    m_mixer.SetOwnerGain(2, 0.5f);
    ExpectSamples(Mix(m_mixer, 1), {0.2f});
    m_mixer.SetOwnerPaused(1, true);
    ExpectSamples(Mix(m_mixer, 1), {0.1f});
    EXPECT_DOUBLE_EQ(m_mixer.State(first).position, 1.0); // paused where it was
    EXPECT_TRUE(m_mixer.State(first).paused);
    // With owner 2 stopped, the 0.1 below comes from the resumed voice, which reads its second
    // frame.
    m_mixer.StopOwner(2);
    m_mixer.SetOwnerPaused(1, false);
    ExpectSamples(Mix(m_mixer, 1), {0.1f});
    EXPECT_DOUBLE_EQ(m_mixer.State(first).position, 2.0);
}

TEST_F(VoiceMixerTest, GroupGainScalesItsVoicesUntilTheGroupIsCleared)
{
    VoiceStart start;
    start.samples = Samples({0.4f, 0.4f, 0.4f});
    start.group = 3;
    m_mixer.Start(start);
    m_mixer.SetGroupGain(3, 0.25f);
    ExpectSamples(Mix(m_mixer, 1), {0.1f});
    // Clearing takes the group's gain away but does not stop the voice, which goes on at its
    // recorded 0.4.
    m_mixer.ClearGroup(3);
    ExpectSamples(Mix(m_mixer, 1), {0.4f});
    // A gain of 0 would silence the voice if the call reached its group.
    m_mixer.SetGroupGain(VoiceMixer::MAX_GROUPS, 0.0f); // out of range: ignored
    ExpectSamples(Mix(m_mixer, 1), {0.4f});
}

TEST_F(VoiceMixerTest, StaleIdsAndAFullMixerAreRefusedQuietly)
{
    VoiceStart start;
    start.samples = Samples({0.1f});
    const VoiceId first = m_mixer.Start(start);
    Mix(m_mixer, 1); // ends it
    const VoiceId reused = m_mixer.Start(start);
    // Both ids name the same slot, so a slot number alone cannot identify a voice.
    EXPECT_EQ(reused.slot, first.slot);
    EXPECT_FALSE(m_mixer.State(first).active); // the old id does not reach the new voice
    // Stopping through the old id must leave the slot's new voice running.
    m_mixer.Stop(first);
    EXPECT_TRUE(m_mixer.State(reused).active);

    start.loop = true;
    // Counts from 1 because the reused voice already holds a place; the Start after this loop
    // finds the mixer full and returns an invalid id.
    for (size_t i = 1; i < VoiceMixer::MAX_VOICES; ++i)
        EXPECT_TRUE(m_mixer.Start(start).IsValid());
    EXPECT_FALSE(m_mixer.Start(start).IsValid());
    start.samples = Samples({});
    EXPECT_FALSE(m_mixer.Start(start).IsValid());
}

TEST_F(VoiceMixerTest, SeekingPastTheEndEndsOnlyAVoiceThatDoesNotLoop)
{
    VoiceStart start;
    start.samples = Ramp();
    const VoiceId once = m_mixer.Start(start);
    start.loop = true;
    const VoiceId looping = m_mixer.Start(start);
    // The ramp's frames are 0 to 7, so 8 is the first position past the end.
    m_mixer.Seek(once, 8.0);
    // The looping voice wraps instead: 10 - 8 = 2, where the ramp holds 0.2.
    m_mixer.Seek(looping, 10.0);
    EXPECT_FALSE(m_mixer.State(once).active);
    EXPECT_DOUBLE_EQ(m_mixer.State(looping).position, 2.0);
    ExpectSamples(Mix(m_mixer, 1), {0.2f});
}

} // namespace
