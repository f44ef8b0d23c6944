// The reward block's buttons: Config offers the collect button alone, at once or after a delay
// in real time; each press plays the positive button sound.

#include "support/TestWorld.h"
#include "tests/framework/core/Audio/AudioRig.h"

#include "framework/gameplay/Economy/VideoEarningsButtons.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Fixture with one reward block whose three buttons each have a visual of their own. The tests
// watch which buttons are active and how many voices the audio system is playing, so the audio rig
// is set up along with the block.
class VideoEarningsButtonBlockTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_rig = std::make_unique<Squad::Testing::AudioRig>(m_prefs);
        // The press test counts active voices, so the positive button sound needs a sound of its
        // own to play.
        m_rig->Sounds().ButtonPositive = m_rig->MakeSound(1.0f);
        // The block is created before any call to Record, which reads m_buttons to find the parent
        // for each visual.
        m_buttons = Engine::GameObject::Create("RewardButtons")->AddComponent<VideoEarningsButtons>();
        m_buttons->SetDoubleButton(Record("Double"));
        m_buttons->SetTripleButton(Record("Triple"));
        m_buttons->SetCollectButton(Record("Collect"));
    }

    // Fills in the visual alone; the other members of the config keep their defaults.
    VideoEarningsButtons::ButtonConfig Record(const char* name)
    {
        Engine::GameObject* visual = Engine::GameObject::Create(name);
        visual->GetTransform()->SetParent(m_buttons->GetTransform());
        VideoEarningsButtons::ButtonConfig config;
        config.m_visual = visual;
        return config;
    }

    // True only when collect is active and both others are not, so a double or triple button left
    // on also fails the test.
    bool Shown() const
    {
        return !m_buttons->DoubleButton().IsActive() && !m_buttons->TripleButton().IsActive() &&
               m_buttons->CollectButton().IsActive();
    }

    std::unique_ptr<Squad::Testing::AudioRig> m_rig;
    VideoEarningsButtons* m_buttons = nullptr;
};

TEST_F(VideoEarningsButtonBlockTest, ConfigOffersTheCollectButtonAloneAndAPressSoundsPositive)
{
    m_buttons->Config(200, [](VideoEarningsButtons::ButtonTypePressed) {});
    EXPECT_TRUE(Shown());

    // Counted relative to the voices already active, and read again with no frame in between, so
    // the sound has to start within the press itself.
    const size_t voices = Engine::AudioSystem::Get().Voices().ActiveCount();
    m_buttons->OnCollectPressed();
    EXPECT_EQ(Engine::AudioSystem::Get().Voices().ActiveCount(), voices + 1);
}

TEST_F(VideoEarningsButtonBlockTest, ADelayedCollectButtonWaitsInRealTime)
{
    m_buttons->Config(200, [](VideoEarningsButtons::ButtonTypePressed) {});
    Engine::Time::SetTimeScale(0.0f); // paused game time does not hold the button back
    m_buttons->ShowCollectButton(0.5f);
    EXPECT_FALSE(m_buttons->CollectButton().IsActive());
    Frames(20, 0.02); // 0.4 s
    EXPECT_FALSE(m_buttons->CollectButton().IsActive());
    // 26 frames of 0.02 s make 0.52 s in total, just past the 0.5 s delay.
    Frames(6, 0.02);
    EXPECT_TRUE(m_buttons->CollectButton().IsActive());

    m_buttons->ShowCollectButton(0.5f);
    m_buttons->ShowCollectButton(0.0f); // a new reveal replaces the pending one
    EXPECT_TRUE(m_buttons->CollectButton().IsActive());
    // 0.6 s is longer than the replaced delay of 0.5 s, so a reveal that was still pending would
    // have run by now.
    Frames(30, 0.02);
    EXPECT_TRUE(m_buttons->CollectButton().IsActive());
}
} // namespace
