/*
 * Checks how a mixer's group volumes shape what is heard and how snapshots change those volumes. A
 * source's level is multiplied by the volume of its group and of the group's parent, and a
 * transition blends the volumes towards a snapshot as frames pass. Constant clips are rendered so
 * that a single sample shows the product of the gains. The later tests build mixers from
 * AudioMixerSettings, where a bad entry must leave the mixer empty.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Decibels.h"
#include "platform/scene/Time.h"

#include <cmath>

using namespace Engine;

namespace
{

class AudioMixerTest : public Squad::Testing::AudioWorld
{
protected:
    void SetUp() override
    {
        AudioWorld::SetUp();
        m_master = m_mixer.AddGroup("Master");
        m_music = m_mixer.AddGroup("Music", m_master);
        m_effects = m_mixer.AddGroup("SFX", m_master);
        m_quiet = m_mixer.AddSnapshot("Quiet");
        m_quiet->SetGroupVolume(*m_music, 0.2f);
        m_quiet->SetGroupVolume(*m_master, 0.5f);
        m_loud = m_mixer.AddSnapshot("Loud");
    }

    // The level a source routed to `groupName` of the main mixer is heard at.
    float HeardLevel(const char* groupName)
    {
        // Samples of 1.0 make the rendered value equal to the gain itself.
        auto clip = Constant(1.0f, 1);
        AudioSource* source = GameObject::Create("probe")->AddComponent<AudioSource>();
        // The group is looked up by name in the main mixer, so a test must first make m_mixer the
        // main one.
        source->SetOutputGroupName(groupName);
        source->SetClip(clip.get());
        source->Play();
        return Render(1)[0];
    }

    AudioMixer m_mixer{"GameMixer"};
    AudioMixerGroup* m_master = nullptr;
    AudioMixerGroup* m_music = nullptr;
    AudioMixerGroup* m_effects = nullptr;
    AudioMixerSnapshot* m_quiet = nullptr;
    AudioMixerSnapshot* m_loud = nullptr;
};

TEST_F(AudioMixerTest, TransitionBlendsGroupVolumesOverRealTime)
{
    AudioSystem::Get().SetMainMixer(&m_mixer);
    Time::SetTimeScale(0.0f); // real time: a paused game still fades
    m_quiet->TransitionTo(1.0f);
    EXPECT_TRUE(m_mixer.IsTransitioning());
    // 25 frames of 0.02 s are half of the one second transition. Music is halfway from 1 to 0.2,
    // at 0.6, and Master halfway from 1 to 0.5, at 0.75, so a source in Music is heard at 0.45.
    Frames(25, 0.02);
    EXPECT_NEAR(m_music->Volume(), 0.6f, 1e-4f);
    EXPECT_NEAR(m_master->Volume(), 0.75f, 1e-4f);
    EXPECT_NEAR(HeardLevel("Music"), 0.6f * 0.75f, 1e-4f);
    Frames(25, 0.02);
    EXPECT_FALSE(m_mixer.IsTransitioning());
    // Compared exactly: the end of a transition must land on the snapshot's value, not on a sum of
    // small steps.
    EXPECT_EQ(m_music->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(HeardLevel("Music"), 0.1f); // 0.2 under a master of 0.5
    EXPECT_FLOAT_EQ(HeardLevel("SFX"), 0.5f);
    EXPECT_FLOAT_EQ(HeardLevel(""), 1.0f); // no group
    EXPECT_EQ(m_mixer.CurrentSnapshot(), m_quiet);
}

// Music jumps to 0.2 and gets halfway to 1, which is 0.6, when the next transition begins. Halfway
// from 0.6 to 0.2 is 0.4; starting from Loud's full volume instead would give 0.6 again.
TEST_F(AudioMixerTest, ImmediateTransitionAndANewTransitionStartsFromWhereItIs)
{
    m_quiet->TransitionTo(0.0f);
    EXPECT_EQ(m_music->Volume(), 0.2f); // inside the call
    EXPECT_FALSE(m_mixer.IsTransitioning());
    m_loud->TransitionTo(1.0f);
    Frames(10, 0.05); // halfway
    m_quiet->TransitionTo(1.0f);
    EXPECT_NEAR(m_music->Volume(), 0.6f, 1e-4f);
    Frames(10, 0.05);
    EXPECT_NEAR(m_music->Volume(), 0.4f, 1e-4f);
}

TEST_F(AudioMixerTest, ASourceFollowsAGroupLiveAndPlaysOnWhenTheMixerGoes)
{
    auto clip = Constant(0.8f, 100);
    AudioSource* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();
    // Routed after Play(), to show that a source already playing picks up its new group.
    source->SetOutputAudioMixerGroup(m_music);
    m_quiet->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.8f * 0.2f * 0.5f);
    {
        // This mixer lives only to the end of the block. Destroying it must clear the source's
        // group, after which the source plays at its own 0.8 instead of following a group that is
        // gone.
        auto temporary = std::make_unique<AudioMixer>("Temporary");
        AudioMixerGroup* group = temporary->AddGroup("Ducked");
        AudioMixerSnapshot* silent = temporary->AddSnapshot("Silent");
        // -80 dB counts as full silence, which is why the check below can ask for exactly 0.
        silent->SetGroupVolumeDb(*group, -80.0f);
        silent->TransitionTo(0.0f);
        source->SetOutputAudioMixerGroup(group);
        EXPECT_EQ(Render(1)[0], 0.0f);
    }
    EXPECT_EQ(source->OutputAudioMixerGroup(), nullptr);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.8f);
}

// No mixer is set here, so this is the one the audio system provides by itself. Its groups come in
// a fixed order, with the effects group under the master group.
TEST_F(AudioMixerTest, DefaultMainMixerHasTheStandardGroups)
{
    AudioMixer& main = AudioSystem::Get().MainMixer();
    ASSERT_EQ(main.Groups().size(), 3u);
    EXPECT_EQ(main.Groups()[0]->Name(), AudioMixer::MASTER_GROUP);
    EXPECT_EQ(main.Groups()[1]->Name(), AudioMixer::MUSIC_GROUP);
    EXPECT_EQ(main.Groups()[2]->Name(), AudioMixer::EFFECTS_GROUP);
    EXPECT_EQ(main.Groups()[2]->Parent(), main.Groups()[0].get());
    // Finding the third group by its literal name also pins the text of the EFFECTS_GROUP
    // constant.
    EXPECT_EQ(AudioSystem::Get().FindGroup("SFX"), main.Groups()[2].get());
}

TEST(DecibelsTest, ConvertsBothWays)
{
    struct Case
    {
        float decibels;
        float linear;
    };
    // The linear value is 10^(dB/20), so -20 dB gives 0.1. From -80 dB down the result is 0 and
    // not merely a very small number.
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-200.0f, 0.0f}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Decibels::ToLinear(c.decibels), c.linear, 1e-5f) << c.decibels;
        // -80 and -200 dB both become 0, which can convert back to one value only, so the expected
        // result is held at SILENCE_DB.
        EXPECT_NEAR(Decibels::FromLinear(c.linear), std::max(c.decibels, Decibels::SILENCE_DB), 1e-3f)
            << c.linear;
    }
    // Not a number becomes silence, so it cannot spread into the samples.
    EXPECT_EQ(Decibels::ToLinear(NAN), 0.0f);
}

class AudioMixerSettingsTest : public Squad::Testing::AudioWorld
{
protected:
    // A valid description that the tests use as it is or spoil in one place. Parents stand before
    // their children, and a snapshot lists only the groups that differ from 0 dB.
    static AudioMixerSettings GameSettings()
    {
        AudioMixerSettings settings;
        settings.groups = {{"Master", ""}, {"Music", "Master"}, {"SFX", "Master"}};
        settings.snapshots = {{"All", {}},
                              {"None", {{"Master", -80.0f}}},
                              {"Music", {{"SFX", -80.0f}}},
                              {"SFX", {{"Music", -6.0206f}}}};
        settings.startSnapshot = "SFX";
        return settings;
    }
};

TEST_F(AudioMixerSettingsTest, ConfigureBuildsGroupsAndSnapshotsAndStartsInTheStartSnapshot)
{
    AudioMixer mixer("Game");
    const LoadResult result = mixer.Configure(GameSettings());
    ASSERT_TRUE(result) << result.Error();
    ASSERT_EQ(mixer.Groups().size(), 3u);
    EXPECT_EQ(mixer.FindGroup("SFX")->Parent(), mixer.FindGroup("Master"));
    EXPECT_EQ(mixer.Snapshots().size(), 4u);
    EXPECT_EQ(mixer.FindSnapshot("None")->GroupVolume(*mixer.FindGroup("Master")), 0.0f);
    EXPECT_EQ(mixer.FindSnapshot("None")->GroupVolume(*mixer.FindGroup("Music")), 1.0f); // not listed: 0 dB
    // The start snapshot SFX lowers Music by 6.0206 dB, which is half, and Configure applies it
    // without a transition.
    EXPECT_NEAR(mixer.FindGroup("Music")->Volume(), 0.5f, 1e-5f);
    EXPECT_EQ(mixer.CurrentSnapshot(), mixer.FindSnapshot("SFX"));
}

// Each case damages one entry of otherwise good settings, and the error must name the mixer and
// the entry by index. Some faults lie in the last parts, such as the start snapshot, so the groups
// must not be added before everything has been checked.
TEST_F(AudioMixerSettingsTest, BadSettingsNameTheEntryAndAddNothing)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*spoil)(AudioMixerSettings&);
        const char* fragment;
    };
    const Case cases[] = {
        {"duplicate group", [](AudioMixerSettings& s) { s.groups[2].name = "Music"; },
         "groups[2].name: 'Music' is empty or used twice"},
        {"empty group", [](AudioMixerSettings& s) { s.groups[0].name.clear(); }, "groups[0].name"},
        {"parent later", [](AudioMixerSettings& s) { s.groups[0].parent = "SFX"; },
         "groups[0].parent: 'SFX' is not a group listed before it"},
        {"unknown group volume", [](AudioMixerSettings& s) { s.snapshots[1].volumes[0].group = "Voices"; },
         "snapshots[1].volumes[0].group: 'Voices'"},
        {"volume not a number", [](AudioMixerSettings& s) { s.snapshots[3].volumes[0].volumeDb = NAN; },
         "snapshots[3].volumes[0].volumeDb"},
        {"duplicate snapshot", [](AudioMixerSettings& s) { s.snapshots[1].name = "All"; },
         "snapshots[1].name"},
        {"unknown start", [](AudioMixerSettings& s) { s.startSnapshot = "Loud"; }, "startSnapshot: 'Loud'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that the damage done by one does not carry over to the
        // next.
        AudioMixerSettings settings = GameSettings();
        c.spoil(settings);
        AudioMixer mixer("Game");
        const LoadResult result = mixer.Configure(settings);
        ASSERT_FALSE(result);
        EXPECT_NE(result.Error().find("audio mixer 'Game': "), std::string::npos) << result.Error();
        EXPECT_NE(result.Error().find(c.fragment), std::string::npos) << result.Error();
        EXPECT_TRUE(mixer.Groups().empty());
        EXPECT_TRUE(mixer.Snapshots().empty());
    }
    AudioMixer configured("Game");
    ASSERT_TRUE(configured.Configure(GameSettings()));
    EXPECT_FALSE(configured.Configure(GameSettings())); // only once
}

} // namespace
