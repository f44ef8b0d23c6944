// The audio access: its defaults (forced, no delay, effects on channel 2, music on channel 1),
// the immediate volume set, and the defaults it gives with no manager behind it.

#include "AudioRig.h"

#include "support/TestWorld.h"

#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>

using MWAudio::AudioManager;

namespace
{

using AudioAccessTest = Squad::Testing::TestWorld;

// No frame runs in this test, so every effect checked has to happen inside the call itself.
TEST_F(AudioAccessTest, PlaysForcedOnTheEffectsOrMusicChannelByDefault)
{
    Squad::Testing::AudioRig rig(m_prefs);
    MWCore::AudioAccess& audio = rig.Access();
    // Both are references into the rig and the first is used again after the second sound is made,
    // so MakeSound must leave earlier references valid.
    const MWAudio::AudioClipReference& first = rig.MakeSound(1.0f);
    const MWAudio::AudioClipReference& second = rig.MakeSound(1.0f);

    audio.PlaySFX(&first);
    audio.PlaySFX(&second);
    // The first sound lasts a second and no time has passed, so finding the second clip here shows
    // that a forced play replaces the one in progress.
    EXPECT_EQ(rig.Manager().GetAudioSourceForChannel(AudioManager::CHANNEL_SFX)->Clip(), second.Clip());
    audio.PlayMusic(&first);
    EXPECT_EQ(audio.GetChannel(AudioManager::CHANNEL_MUSIC)->GetAudioSource()->Clip(), first.Clip());

    audio.SetChannelVolume(AudioManager::CHANNEL_MUSIC, 0.3f);
    EXPECT_FLOAT_EQ(audio.GetChannel(AudioManager::CHANNEL_MUSIC)->GetAudioSource()->Volume(), 0.3f);
    audio.Stop(AudioManager::CHANNEL_MUSIC);
    EXPECT_FALSE(audio.GetChannel(AudioManager::CHANNEL_MUSIC)->GetAudioSource()->IsPlaying());

    // The switches are independent: turning music off leaves effects on.
    audio.SetMusicEnabled(false);
    EXPECT_FALSE(audio.MusicEnabled());
    EXPECT_TRUE(audio.SFXEnabled());
    EXPECT_EQ(audio.AudioSoundList(), &rig.Sounds());
}

TEST_F(AudioAccessTest, WithoutAManagerTheSwitchesReadOnAndCommandsDoNothing)
{
    MWCore::AudioAccess audio(nullptr);
    MWAudio::AudioClipReference none;
    audio.PlaySFX(&none);
    audio.PlayMusic(&none);
    audio.PlayOneShotSFX(&none);
    audio.SetChannelVolumeInTime(AudioManager::CHANNEL_SFX, 0.5f, 1.0f);
    audio.Stop(AudioManager::CHANNEL_SFX);
    // With no manager there is nowhere to keep the switch, so the next line still reads true.
    audio.SetSFXEnabled(false);
    EXPECT_TRUE(audio.SFXEnabled());
    EXPECT_TRUE(audio.MusicEnabled());
    // Lookups give null here, so a caller that may lack a manager has to check before using the
    // channel.
    EXPECT_EQ(audio.GetChannel(AudioManager::CHANNEL_SFX), nullptr);
    EXPECT_EQ(audio.AudioSoundList(), nullptr);
    EXPECT_EQ(audio.Manager(), nullptr);
}

} // namespace
