// The audio manager: channels from the mixer's groups, the switches and their snapshots across
// a restart, the play paths by channel number, and refusals of bad channel numbers.

#include "AudioRig.h"

#include "support/TestWorld.h"

#include "framework/core/Analytics/AnalyticsManager.h"
#include "framework/core/Analytics/IAnalyticsProvider.h"
#include "framework/core/Analytics/PlayerInteractionSchema.h"
#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioManager.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using MWAudio::AudioManager;
using Squad::Testing::AudioRig;

namespace
{

// Checks how the audio manager builds its channels, turns its switches into mixer snapshots, plays
// by channel number and answers bad input. Most checks go through the rig's manager, the one
// handed to the Atrium; some tests build a second manager to control its settings or lifetime.
// Results are read from the mixer, the count of active voices and the captured log. The accessors
// look the manager and mixer up on each call, because a restart of the rig replaces the manager
// and a reference kept across it would dangle.
class AudioManagerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_rig = std::make_unique<AudioRig>(m_prefs);
    }

    AudioManager& Manager() { return m_rig->Manager(); }
    std::string Snapshot() { return m_rig->Mixer().CurrentSnapshot()->Name(); }
    static size_t Voices() { return Engine::AudioSystem::Get().Voices().ActiveCount(); }

    std::unique_ptr<AudioRig> m_rig;
};

TEST_F(AudioManagerTest, MakesOneLiveChannelPerMixerGroupInMixerOrder)
{
    // Fatal on a mismatch, since the loop below looks up channels 0 to 2.
    ASSERT_EQ(Manager().ChannelCount(), 3);
    const char* names[] = {"Master Channel (0)", "Music Channel (1)", "SFX Channel (2)"};
    for (int32_t i = 0; i < 3; ++i)
    {
        MWAudio::AudioChannel* channel = Manager().GetChannel(i);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->GetGameObject()->Name(), names[i]);
        // The same object, not just an equal name: the channel's source must feed the group whose
        // snapshot levels silence it.
        EXPECT_EQ(channel->GetAudioMixerGroup(), m_rig->Mixer().Groups()[static_cast<size_t>(i)].get());
        ASSERT_NE(channel->GetAudioSource(), nullptr);
        EXPECT_EQ(channel->GetAudioSource()->OutputAudioMixerGroup(), channel->GetAudioMixerGroup());
        // Channels live in the scene that is kept across scene loads, so sound goes on when a
        // level is replaced.
        EXPECT_EQ(channel->GetGameObject()->GetScene(), World().DontDestroyOnLoadScene());
    }
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

// One combination of the two switches, with the snapshot it must select and the levels that
// snapshot must give the groups.
struct SwitchCase
{
    bool music;
    bool effects;
    const char* snapshot;
    float musicLevel; // the Music group's volume with Master's
    float effectsLevel;
};

TEST_F(AudioManagerTest, TheSwitchesPickTheSnapshotAndAreReadBackAfterARestart)
{
    const SwitchCase cases[] = {
        {true, true, "All", 1.0f, 1.0f},
        {false, true, "SFX", 0.0f, 1.0f},
        {true, false, "Music", 1.0f, 0.0f},
        {false, false, "None", 0.0f, 0.0f},
    };
    // The cases run on one after another, each starting from the switches the previous one saved,
    // so both saving and overwriting are exercised.
    for (const SwitchCase& c : cases)
    {
        SCOPED_TRACE(c.snapshot);
        Manager().SetMusicEnabled(c.music);
        Manager().SetSFXEnabled(c.effects);
        EXPECT_EQ(Snapshot(), c.snapshot);
        // Compared through the effective volume, which takes the parent group's level into
        // account, so it is what would be heard.
        EXPECT_FLOAT_EQ(m_rig->Mixer().FindGroup("Music")->EffectiveVolume(), c.musicLevel);
        EXPECT_FLOAT_EQ(m_rig->Mixer().FindGroup("SFX")->EffectiveVolume(), c.effectsLevel);

        // Saves the values and builds new services and a new manager over the same preferences.
        // The switches read next can therefore come only from what was saved.
        m_rig->Restart();
        EXPECT_EQ(Manager().MusicEnabled(), c.music);
        EXPECT_EQ(Manager().SFXEnabled(), c.effects);
        EXPECT_EQ(Snapshot(), "All") << "the mixer starts in All until the channels are updated";
        // Reading the switches back does not apply them to the mixer; this call does.
        Manager().UpdateChannels();
        EXPECT_EQ(Snapshot(), c.snapshot);
    }
}

// Keeps the player-interaction records it is sent.
class InteractionRecorder final : public MWAnalytics::Analytics::IAnalyticsProvider
{
public:
    // Keeps a reference to the caller's list, so the list must stay alive while events are sent.
    explicit InteractionRecorder(std::vector<std::string>& records) : m_records(records) {}
    int32_t Order() const override { return 0; }
    void SendEvent(const MWAnalytics::Analytics::BaseSchema& event) override
    {
        // Other events are dropped, which lets the test compare the complete list exactly.
        if (event.EventName() != MWAnalytics::Analytics::PlayerInteractionSchema::EVENT_NAME)
            return;
        const auto* context = event.FindValue("app_action_context");
        const auto* type = event.FindValue("app_action_type");
        const auto* value = event.FindValue("app_action_value");
        // A field that is absent or of another type is written as "?", so a faulty event shows up
        // as a mismatch in the comparison rather than a null dereference here.
        m_records.push_back((context && context->AsString() ? *context->AsString() : "?") + " " +
                            (type && type->AsString() ? *type->AsString() : "?") + " " +
                            (value && value->AsBool() ? (*value->AsBool() ? "true" : "false") : "?"));
    }
    void Flush() override {}
    void FlushSession() override {}
    void OnSuspend(bool) override {}

private:
    std::vector<std::string>& m_records;
};

TEST_F(AudioManagerTest, EverySwitchChangeIsSavedAndRecordedForAnalytics)
{
    MWAnalytics::Analytics::AnalyticsManagerDef def;
    def.addDebugProvider = false;
    auto analytics = std::make_unique<MWAnalytics::Analytics::AnalyticsManager>(std::move(def));
    std::vector<std::string> records;
    // The recorder has to be added before the analytics manager is moved into the Atrium, as the
    // local pointer is empty afterwards.
    analytics->AddProvider(std::make_unique<InteractionRecorder>(records));
    MWCore::Atrium::Instance().InitialiseAnalyticsAtrium(std::move(analytics));

    Manager().SetMusicEnabled(false);
    Manager().SetSFXEnabled(false);
    Manager().SetSFXEnabled(true);
    EXPECT_EQ(records, (std::vector<std::string>{"Audio Music TOGGLED false", "Audio SFX TOGGLED false",
                                                 "Audio SFX TOGGLED true"}));
    const MWCore::CoreAccess* core = MWCore::Atrium::Core();
    // Each default is the opposite of the expected value, so a key that was not saved fails the
    // check instead of passing by its default.
    EXPECT_FALSE(core->GetBool("MUSIC_ENABLED", true));
    EXPECT_TRUE(core->GetBool("SFX_ENABLED", false));
}

TEST_F(AudioManagerTest, AdsSilenceEverythingAndThenRestoreTheSwitches)
{
    // Music is off beforehand, so the end of an ad must lead back to SFX. A restore that simply
    // went to All would be caught.
    Manager().SetMusicEnabled(false);
    Manager().MuteForAds();
    EXPECT_EQ(Snapshot(), "None");
    // The finished ad and the failed one must both undo the mute, or the game would stay silent
    // afterwards.
    Manager().HandleAdShown(MWCore::AdsManager::VideoResult::Finished);
    EXPECT_EQ(Snapshot(), "SFX");
    Manager().HandleAdStartedShow();
    EXPECT_EQ(Snapshot(), "None");
    Manager().HandleAdFailedShow();
    EXPECT_EQ(Snapshot(), "SFX");
}

TEST_F(AudioManagerTest, ChannelsOutsideTheListPlayAtTheOriginThroughTheFireAndForgetPath)
{
    const MWAudio::AudioClipReference& sound = m_rig->MakeSound(1.0f);
    // The list has channels 0 to 2, so neither number has a channel behind it.
    for (int32_t channel : {7, AudioManager::CHANNEL_ONESHOT})
    {
        SCOPED_TRACE(channel);
        const size_t before = Voices();
        Manager().Play(
            &sound, channel, 0, false, false, [] { FAIL() << "the positional play has no callback"; }, 1.0f);
        Manager().PlayOneShot(&sound, channel, 1.0f, 1.0f);
        // One voice from Play and one from PlayOneShot. No channel's source may be playing, which
        // shows that the sounds did not fall back to a real channel.
        EXPECT_EQ(Voices(), before + 2);
        for (int32_t i = 0; i < Manager().ChannelCount(); ++i)
            EXPECT_FALSE(Manager().GetAudioSourceForChannel(i)->IsPlaying());
    }
    // 1.2 s against a 1.0 s clip: the callbacks passed above fail the test if they run.
    Frames(60); // past the clip's length: no callback
}

TEST_F(AudioManagerTest, MissingClipsPlayNothing)
{
    MWAudio::AudioClipReference empty;
    // One real channel and one outside the list, so that both play paths meet a null reference and
    // a reference without a clip.
    for (int32_t channel : {AudioManager::CHANNEL_SFX, 7})
    {
        Manager().Play(nullptr, channel, 0, true, false, {}, 1.0f);
        Manager().Play(&empty, channel, 0, true, false, {}, 1.0f);
        Manager().PlayOneShot(&empty, channel, 1.0f, 1.0f);
        Manager().PlayClipAtPoint(&empty, Engine::Vector3(0.0f));
    }
    EXPECT_EQ(Voices(), 0u);
    // A sound left unassigned counts as silence, not as an error.
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

TEST_F(AudioManagerTest, BadChannelNumbersAreRefusedWithAnError)
{
    // -1 lies below the range, 3 is the first number past the last channel, and 7 is well beyond
    // it.
    for (int32_t channel : {-1, 3, 7})
    {
        SCOPED_TRACE(channel);
        // Cleared for each number, because the counts below are exact.
        m_log.Clear();
        EXPECT_EQ(Manager().GetChannel(channel), nullptr);
        EXPECT_EQ(Manager().GetAudioSourceForChannel(channel), nullptr);
        Manager().SetLooping(channel, true);
        Manager().SetChannelVolumeInTime(channel, 0.5f, 1.0f);
        Manager().PauseChannel(channel, 0.0f);
        Manager().UnpauseChannel(channel, 0.5f);
        // Six refused calls, one error each: the two lookups, looping, the timed volume, pause and
        // unpause.
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 6u);
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR,
                                   "AudioManager.PauseChannel: no audio channel " + std::to_string(channel)));
        Manager().Stop(channel);
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 6u) << "Stop ignores it";
    }
}

TEST_F(AudioManagerTest, WithoutADelegateThereAreNoChannelsAndEveryCallIsSafe)
{
    // A separate manager; the rig's own stays in place and supplies the core services and the
    // sound.
    AudioManager manager;
    manager.Initialise(nullptr);
    EXPECT_EQ(manager.ChannelCount(), 0);
    EXPECT_TRUE(manager.MusicEnabled());
    EXPECT_TRUE(manager.SFXEnabled());
    EXPECT_EQ(manager.AudioSoundList(), nullptr);

    const MWAudio::AudioClipReference& sound = m_rig->MakeSound(0.5f);
    // With no channels, even the effects number takes the path for channels outside the list, so
    // the sound is heard as a single voice.
    manager.Play(&sound, AudioManager::CHANNEL_SFX, 0, true, false, {}, 1.0f);
    EXPECT_EQ(Voices(), 1u) << "every channel is outside the (empty) list";
    manager.Stop(AudioManager::CHANNEL_SFX);
    EXPECT_EQ(manager.GetChannel(AudioManager::CHANNEL_MUSIC), nullptr);
    manager.SetChannelVolumeInTime(AudioManager::CHANNEL_MUSIC, 0.0f, 1.0f);
    manager.UpdateChannels();
    manager.MuteForAds();
    // The switch still changes although there is no snapshot to apply it with.
    manager.SetMusicEnabled(false);
    EXPECT_FALSE(manager.MusicEnabled());
}

TEST_F(AudioManagerTest, AMixerOutOfOrderIsReportedAndKeepsItsOrder)
{
    // Mixer and settings are declared before the manager and so outlive it.
    Engine::AudioMixer mixer("Reordered");
    Engine::AudioMixerGroup* master = mixer.AddGroup("Master");
    mixer.AddGroup("SFX", master);
    mixer.AddGroup("Music", master);
    Squad::Testing::FakeAudioSettings settings;
    settings.mixer = &mixer;

    AudioManager manager;
    manager.Initialise(&settings);
    // Each misplaced group gets its own error, naming the position and the group expected there.
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR,
                               "mixer 'Reordered' lists group 'SFX' as channel 1 where 'Music' is expected"));
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR,
                               "mixer 'Reordered' lists group 'Music' as channel 2 where 'SFX' is expected"));
    // The order is reported but not corrected: the music number now leads to the SFX group.
    EXPECT_EQ(manager.GetChannel(AudioManager::CHANNEL_MUSIC)->GetAudioMixerGroup()->Name(), "SFX");

    m_log.Clear();
    // Both switches are on, which calls for the All snapshot, and this mixer was given none.
    manager.UpdateChannels();
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "the audio settings have no 'All' snapshot"));
}

TEST_F(AudioManagerTest, ASecondInitialiseIsRefusedAndDestroyingTheManagerRemovesItsChannels)
{
    auto manager = std::make_unique<AudioManager>();
    Squad::Testing::FakeAudioSettings settings;
    settings.mixer = &m_rig->Mixer();
    manager->Initialise(&settings);
    // The repeat must change nothing; building the channels again would give six instead of three.
    manager->Initialise(&settings);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::WARNING, "already initialised"));
    EXPECT_EQ(manager->ChannelCount(), 3);

    // A Ref reads as empty once its object is destroyed, so it can tell after the manager is gone
    // whether the channel went too.
    Engine::Ref<MWAudio::AudioChannel> channel = manager->GetChannel(0);
    manager.reset();
    Frame();
    EXPECT_FALSE(channel);
}

} // namespace
