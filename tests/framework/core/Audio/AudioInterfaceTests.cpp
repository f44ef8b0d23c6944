// The authored audio settings: the template names the game's mixer, its four snapshots and the
// sound list, and an audio manager over it gets Master, Music and SFX channels.

#include "support/CoreServices.h"
#include "support/TestWorld.h"

#include "framework/core/Audio/AudioComponents.h"
#include "framework/core/Audio/AudioInterface.h"
#include "framework/core/Audio/AudioManager.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/engine/EngineComponents.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace
{

using AudioInterfaceTest = Squad::Testing::TestWorld;

// Loads the authored settings, instantiates them and hands the copy to a real audio manager,
// checking that the pieces fit. Component registration and the core services come first, since the
// load and the manager are used on top of them. The test ends by destroying the copy while the
// manager is still alive, to show that the manager notices the loss.
TEST_F(AudioInterfaceTest, TheAuthoredSettingsGiveTheGameItsChannelsSnapshotsAndSounds)
{
    Engine::RegisterEngineComponents();
    MWAudio::RegisterAudioComponents();
    // Registered a second time on purpose: repeating it must not disturb the load below or log an
    // error.
    MWAudio::RegisterAudioComponents();
    Squad::Testing::CoreServices services(m_prefs);

    auto* settings = Engine::Resources::Load<MWAudio::AudioInterface>("Prefabs/Core/AudioInterface");
    ASSERT_NE(settings, nullptr);
    // The test works on a copy, so that destroying its game object later does not touch the loaded
    // template.
    MWAudio::AudioInterface* copy = Engine::Instantiate(settings);
    ASSERT_NE(copy->GetAudioMixer(), nullptr);
    EXPECT_EQ(copy->GetAllSnapshot()->Name(), "All");
    EXPECT_EQ(copy->GetNoneSnapshot()->Name(), "None");
    EXPECT_EQ(copy->GetMusicSnapshot()->Name(), "Music");
    EXPECT_EQ(copy->GetSFXSnapshot()->Name(), "SFX");

    const MWAudio::AudioSoundList* sounds = copy->GetAudioSoundList();
    ASSERT_NE(sounds, nullptr);
    for (const MWAudio::AudioClipReference* used :
         {&sounds->ButtonPositive, &sounds->ButtonNegative, &sounds->AutoButton, &sounds->MusicMain,
          &sounds->UpgradeButton, &sounds->CoinWidgetTallyUp, &sounds->CoinWidgetTallyDown})
        EXPECT_NE(used->Clip(), nullptr);
    // These two entries are authored without a clip. Giving them one means updating this test.
    EXPECT_EQ(sounds->MusicMenu.Clip(), nullptr);
    EXPECT_EQ(sounds->Talk.Clip(), nullptr);

    MWAudio::AudioManager manager;
    manager.Initialise(copy);
    ASSERT_EQ(manager.ChannelCount(), 3);
    // Channel numbers follow the order of the mixer's groups, so index 2 must be SFX after Master
    // and Music.
    EXPECT_EQ(manager.GetChannel(2)->GetAudioMixerGroup()->Name(), "SFX");
    EXPECT_EQ(manager.AudioSoundList(), sounds);
    manager.SetMusicEnabled(false);
    // With music off and effects still on, the SFX snapshot is the one left to apply.
    EXPECT_EQ(copy->GetAudioMixer()->CurrentSnapshot(), copy->GetSFXSnapshot());
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);

    // The settings go with their scene: the manager then has none and stays safe.
    Engine::World::Get().DestroyImmediate(copy->GetGameObject());
    EXPECT_EQ(manager.AudioSoundList(), nullptr);
    // Must return without using the destroyed settings, from which it would otherwise take the
    // snapshots.
    manager.UpdateChannels();
}

} // namespace
