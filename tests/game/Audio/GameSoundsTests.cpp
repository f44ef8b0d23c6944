// The game's sounds in the real main scene: effect sounds follow their effects' starts and are
// spaced per clip, a freed hostage chimes, sparkles and turns blue once, the music loops on its
// channel and holds still in the background, and the settings' switches silence music and
// effects through the mixer.

#include "game/Flow/FlowTestWorld.h"

#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "game/Audio/EffectSound.h"
#include "game/Audio/MusicPlayer.h"
#include "game/Audio/RescueCue.h"
#include "game/Audio/SoundThrottle.h"
#include "game/Squad/Player.h"
#include "platform/app/Application.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Quat.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace
{

// The first error or warning logged, for the failure message.
std::string FirstSoundProblem(const Engine::LogCapture& log)
{
    // This relies on the severities being ordered, so that ERROR also passes the test against
    // WARNING. The result is empty when nothing that serious was logged.
    for (const Engine::LogCapture::Entry& entry : log.Entries())
        if (entry.severity >= Engine::LogSeverity::WARNING)
            return entry.text;
    return "";
}
using MWAudio::AudioManager;

class GameSoundsTest : public Squad::Testing::FlowTestWorld
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the scene starts. The static helpers below dereference
        // what they look up without checking, so they can be used only once this has run.
        FlowTestWorld::SetUp();
        StartMainScene();
    }

    static MWCore::AudioAccess& Audio() { return *MWCore::Atrium::Audio(); }
    static const MWAudio::AudioSoundList& Sounds() { return *Audio().AudioSoundList(); }
    static Engine::AudioSource* Source(int32_t channel)
    {
        return Audio().Manager()->GetChannel(channel)->GetAudioSource();
    }
    // The mixer is reached through the master channel's output group, and the wanted group is then
    // found in it by name.
    static float GroupVolume(const char* group)
    {
        return Source(AudioManager::CHANNEL_MASTER)
            ->OutputAudioMixerGroup()
            ->Mixer()
            .FindGroup(group)
            ->EffectiveVolume();
    }

    // A one-shot effect (no loop, a short burst) with an EffectSound for `sound`.
    static Engine::ParticleSystem* MakeEffect(const MWAudio::AudioClipReference& sound, float spacing)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Flash");
        object->SetActive(false); // the settings first, as a template's fields would be
        Engine::ParticleSystem* effect = object->AddComponent<Engine::ParticleSystem>();
        Engine::ParticleSettings settings;
        settings.looping = false;
        // Without this, activating the object below could count as a start before a test has
        // called Play().
        settings.playOnAwake = false;
        // Emission ends after 0.1 s, or five frames, while the particles live for 0.5 s. That
        // leaves a stretch in which the effect has stopped emitting but is still visible, which
        // the restart test depends on.
        settings.duration = 0.1f;
        settings.rateOverTime = 0.0f;
        settings.bursts = {Engine::ParticleBurst{0.0f, 3, 1, 0.01f}};
        settings.startLifetime = Engine::ParticleRange(0.5f);
        effect->SetSettings(settings);
        EffectSound* heard = object->AddComponent<EffectSound>();
        heard->SetSound(sound);
        heard->SetMinimumInterval(spacing);
        object->SetActive(true);
        return effect;
    }
    // Only for effects from MakeEffect(), since the component is dereferenced unchecked.
    static const EffectSound& Heard(Engine::ParticleSystem* effect)
    {
        return *effect->GetGameObject()->GetComponent<EffectSound>();
    }
};

TEST_F(GameSoundsTest, SoundsOfOneClipAreSpacedAndNothingPlaysWithEffectsOff)
{
    // Any two different clips would do here; what the sounds are does not matter.
    const MWAudio::AudioClipReference& shot = Sounds().ButtonPositive;
    const MWAudio::AudioClipReference& other = Sounds().ButtonNegative;
    EXPECT_TRUE(SoundThrottle::TryPlay(shot, 0.1f));
    // No frame has passed since the first play, so no time has gone by against the 0.1 s spacing.
    EXPECT_FALSE(SoundThrottle::TryPlay(shot, 0.1f)) << "too soon after the last";
    EXPECT_TRUE(SoundThrottle::TryPlay(other, 0.1f)) << "each clip has its own spacing";
    Frames(6); // 0.12 s
    EXPECT_TRUE(SoundThrottle::TryPlay(shot, 0.1f));
    // The spacing is 0, so the refusal can come only from the missing clip.
    EXPECT_FALSE(SoundThrottle::TryPlay(MWAudio::AudioClipReference{}, 0.0f)) << "no clip";

    Audio().SetSFXEnabled(false);
    // These 0.12 s outlast the spacing since the last play, so the refusal below is due to the
    // switch and not to the throttle.
    Frames(6);
    EXPECT_FALSE(SoundThrottle::TryPlay(shot, 0.1f));
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u) << FirstSoundProblem(m_log);
}

TEST_F(GameSoundsTest, AnEffectSoundHearsEveryStartOfItsEffect)
{
    // No spacing is asked for, so the throttle stays out of the way and only the starts are
    // counted.
    Engine::ParticleSystem* effect = MakeEffect(Sounds().ButtonPositive, 0.0f);
    Frames(2);
    EXPECT_EQ(Heard(effect).StartsHeard(), 0) << "not played yet";
    effect->Play();
    Frames(2);
    EXPECT_EQ(Heard(effect).StartsHeard(), 1) << "one start, however many frames it plays";
    // Only 0.04 s of the 0.1 s emission have passed at this point.
    effect->Play(); // still emitting: the engine carries on, no new start
    Frames(5);      // 0.14 s in: its burst is over, its sparks still fly
    EXPECT_EQ(Heard(effect).StartsHeard(), 1);
    // The effect never fell silent between the two starts, so watching for a change from stopped
    // to playing would miss this one.
    effect->Play(); // starts over while its sparks fly
    Frame();
    EXPECT_EQ(Heard(effect).StartsHeard(), 2);
    // 40 frames are 0.8 s, longer than the 0.1 s of emission and 0.5 s of particle life together,
    // so the third start comes from a full stop.
    Frames(40); // over
    effect->Play();
    Frame();
    EXPECT_EQ(Heard(effect).StartsHeard(), 3);
}

TEST_F(GameSoundsTest, AFreedHostageChimesSparklesAndTakesTheSquadsColourOnce)
{
    Engine::GameObject* hostage =
        Engine::Instantiate(Engine::Resources::LoadTemplate("Prefabs/Units/Hostage"),
                            Engine::Vector3(40.0f, 0.0f, 0.0f), Engine::Quat::IDENTITY);
    ASSERT_NE(hostage, nullptr);
    // The cue gets two frames with the hostage still captive, which shows that appearing in the
    // world does not set it off.
    Frames(2);
    RescueCue* cue = hostage->GetComponent<RescueCue>();
    // The child paths must match the template's object names. The results of Find are dereferenced
    // at once, so a renamed child fails here before the ASSERT is reached.
    Engine::MeshRenderer* body =
        hostage->GetTransform()->Find("Body/Model")->GetGameObject()->GetComponent<Engine::MeshRenderer>();
    Engine::ParticleSystem* sparks =
        hostage->GetTransform()->Find("FreedPFX")->GetGameObject()->GetComponent<Engine::ParticleSystem>();
    ASSERT_TRUE(cue && body && sparks);
    EXPECT_FALSE(cue->HasFired());
    // Materials are compared by pointer, which needs the renderer to hold the shared asset and not
    // a copy of its own, and Load to return the same object each time.
    EXPECT_EQ(body->GetSharedMaterial(), Engine::Resources::Load<Engine::Material>("Materials/Hostage"));

    // Only the player is told of the rescue; the cue has to react by itself by the end of the next
    // frame.
    hostage->GetComponent<Player>()->Rescue();
    Frame();
    EXPECT_TRUE(cue->HasFired());
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_EQ(body->GetSharedMaterial(), Engine::Resources::Load<Engine::Material>("Materials/Soldier"));
    EXPECT_FALSE(cue->Enabled()) << "done: it stops watching";
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u) << FirstSoundProblem(m_log);
}

TEST_F(GameSoundsTest, TheMusicLoopsHoldsStillInTheBackgroundAndTheSwitchesSilenceTheMixerGroups)
{
    // The same source is kept for the whole test, so each later check is about this one track and
    // not a restarted one.
    Engine::AudioSource* music = Source(AudioManager::CHANNEL_MUSIC);
    EXPECT_EQ(music->Clip(), Sounds().MusicMain.Clip());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());

    // Losing and regaining focus takes effect within the call: no frame is run before either
    // check.
    Engine::Application::SetFocused(false);
    EXPECT_TRUE(music->IsPaused());
    Engine::Application::SetFocused(true);
    EXPECT_TRUE(music->IsPlaying());

    // The first pair is what gets switched, the second what should then be heard.
    struct Case
    {
        bool music, effects;
        bool musicHeard, effectsHeard;
    };
    // The settings carry over from row to row. The first two rows show that each switch leaves the
    // other group alone, and the last that both come back after being off together.
    for (const Case& c : {Case{false, true, false, true}, Case{true, false, true, false},
                          Case{false, false, false, false}, Case{true, true, true, true}})
    {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", effects " << c.effects);
        Audio().SetMusicEnabled(c.music);
        Audio().SetSFXEnabled(c.effects);
        Frames(3);
        // Half volume is only a dividing line between silent and audible, so the check does not
        // depend on the exact mix levels.
        EXPECT_EQ(GroupVolume("Music") > 0.5f, c.musicHeard);
        EXPECT_EQ(GroupVolume("SFX") > 0.5f, c.effectsHeard);
        // Switching music off silences its mixer group and leaves the source running, so switching
        // it on again needs no new start.
        EXPECT_TRUE(music->IsPlaying()) << "the track keeps its place";
    }
}

} // namespace
