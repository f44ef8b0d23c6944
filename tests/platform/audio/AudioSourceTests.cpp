/*
 * Drives one AudioSource through its public calls and compares the samples it produces with values
 * worked out by hand. Rendering from the null backend is what moves playback on, so the number of
 * frames a test renders decides where the next read falls. A ramp clip holds 0.01 times the frame
 * index, which makes a rendered value show both the position and the gain. Refused calls are
 * checked through the captured log. One test removes the backend and lets frame time drive
 * playback instead.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Time.h"

using namespace Engine;

namespace
{

class AudioSourceTest : public Squad::Testing::AudioWorld
{
protected:
    void SetUp() override
    {
        // The base goes first: it installs the null backend that the source made below will play
        // into.
        AudioWorld::SetUp();
        m_object = GameObject::Create("speaker");
        m_source = m_object->AddComponent<AudioSource>();
    }

    GameObject* m_object = nullptr;
    AudioSource* m_source = nullptr;
};

TEST_F(AudioSourceTest, PlaysTheClipAtItsVolumeAndEndsByItself)
{
    auto clip = Ramp(4);
    m_source->SetClip(clip.get());
    m_source->SetVolume(0.5f);
    m_source->Play();
    EXPECT_TRUE(m_source->IsPlaying());
    const std::vector<float> out = Render(6);
    // Ramp(4) holds 0, 0.01, 0.02 and 0.03; volume 0.5 halves them, and the two frames past the
    // end are silent.
    const float expected[] = {0.0f, 0.005f, 0.01f, 0.015f, 0.0f, 0.0f};
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    // Running out clears the playing state and returns the time to 0 without a call to Stop.
    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_EQ(m_source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopEndsEverything)
{
    auto clip = Ramp(100);
    auto blip = Constant(0.5f, 100);
    m_source->SetClip(clip.get());
    m_source->Play();
    Render(10);
    // Started before the pause so that both sounds are running; its level is 0.5 * 0.5 = 0.25.
    m_source->PlayOneShot(blip.get(), 0.5f);
    m_source->Pause();
    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_TRUE(m_source->IsPaused());
    EXPECT_EQ(Render(3), (std::vector<float>{0, 0, 0})); // the one-shot is paused with it
    m_source->UnPause();
    // Ten frames were read before the pause, so the ramp goes on at frame 10. Had it moved during
    // the three silent frames, it would read 0.13 here.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.10f + 0.25f);
    EXPECT_FLOAT_EQ(m_source->Time(), 11.0f / RATE);

    // The ramp and the one-shot each have dozens of frames left, so the silence below can only
    // come from Stop.
    m_source->Stop();
    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_EQ(m_source->Time(), 0.0f);
    EXPECT_EQ(Render(2), (std::vector<float>{0, 0})); // the one-shot stopped too
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndFollowTheSourcesPitchAndMute)
{
    auto clip = Ramp(100);
    auto blip = Constant(0.2f, 4);
    m_source->SetClip(clip.get());
    m_source->PlayOneShot(blip.get());
    EXPECT_FALSE(m_source->IsPlaying()); // a one-shot is not the source's clip
    m_source->Play();                    // restarting the clip leaves the one-shot alone
    // The pitch reaches sounds that are already running: the ramp reads frames 0, 2, 4, and the
    // one-shot reads 0 and 2 before it ends.
    m_source->SetPitch(2.0f);
    const std::vector<float> out = Render(3);
    EXPECT_FLOAT_EQ(out[0], 0.00f + 0.2f);
    EXPECT_FLOAT_EQ(out[1], 0.02f + 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.04f); // the 4-frame one-shot ran out at double speed
    m_source->SetMute(true);
    EXPECT_EQ(Render(1)[0], 0.0f);
    EXPECT_TRUE(m_source->IsPlaying()); // muted, still moving on
    m_source->SetMute(false);
    // Three frames at double speed reach position 6 and the muted one moves on to 8, hence 0.08.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.08f);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsInRealSecondsAndCountsAsPlaying)
{
    auto clip = Constant(0.3f, 10);
    m_source->SetClip(clip.get());
    // The delay lasts two output frames, so the third rendered frame is the first with sound.
    m_source->PlayDelayed(2.0f / RATE);
    EXPECT_TRUE(m_source->IsPlaying());
    EXPECT_EQ(Render(3), (std::vector<float>{0.0f, 0.0f, 0.3f}));
}

TEST_F(AudioSourceTest, LiveSourcesOnlyAndDeactivationStops)
{
    auto clip = Constant(0.3f, 1000);
    m_source->SetClip(clip.get());
    // Looping rules out the clip's own end as the reason for the stop.
    m_source->SetLoop(true);
    m_source->Play();
    m_object->SetActive(false);
    EXPECT_FALSE(m_source->IsPlaying());
    EXPECT_EQ(Render(1)[0], 0.0f);

    // On an inactive object both calls leave a warning in the log and make no sound.
    m_source->Play();
    m_source->PlayOneShot(clip.get());
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "AudioSource on 'speaker': Play ignored"));
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "PlayOneShot ignored"));
    EXPECT_EQ(Render(1)[0], 0.0f);

    m_object->SetActive(true); // playOnAwake
    EXPECT_TRUE(m_source->IsPlaying());
    // Disabling the component alone stops playback just as deactivating its object did.
    m_source->SetEnabled(false);
    EXPECT_FALSE(m_source->IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsItAndSeekingMovesIt)
{
    auto first = Ramp(100);
    auto second = Constant(0.4f, 10);
    m_source->SetClip(first.get());
    m_source->Play();
    m_source->SetTime(50.0f / RATE);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.50f);
    // Only one frame was played after the seek, so the first clip is far from its end; it is the
    // new clip that stops playback, and it does not start by itself.
    m_source->SetClip(second.get());
    EXPECT_FALSE(m_source->IsPlaying());
    m_source->PlayOneShot(nullptr);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "PlayOneShot without a clip"));
}

// With no backend, playback follows the real frame time, so a headless run still hears clips
// end on time; the time scale does not slow it.
TEST_F(AudioSourceTest, WithoutABackendPlaybackFollowsRealFrameTime)
{
    AudioSystem::Get().SetBackend(nullptr);
    auto clip = AudioClip::Create("tenth", 4410, 1, 44100); // 0.1 s
    m_source->SetClip(clip.get());
    m_source->Play();
    Time::SetTimeScale(0.0f);
    // Four frames make 0.08 s, short of the clip's 0.1 s; the fifth reaches the end.
    Frames(4, 0.02);
    EXPECT_TRUE(m_source->IsPlaying());
    EXPECT_NEAR(m_source->Time(), 0.08f, 1e-4f);
    Frame(0.02);
    EXPECT_FALSE(m_source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointIsFireAndForget)
{
    auto clip = Constant(0.25f, 2);
    // Unclamped, the output would be 0.5. The position five units away does not lower the level
    // either.
    AudioSource::PlayClipAtPoint(clip.get(), Vector3{5, 0, 0}, 2.0f); // the volume is clamped to 1
    AudioSource::PlayClipAtPoint(nullptr, Vector3{}, 1.0f);
    EXPECT_EQ(Render(3), (std::vector<float>{0.25f, 0.25f, 0.0f}));
}

} // namespace
