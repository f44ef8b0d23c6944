// The configured one-shot: Play plays its sound, PlayRandom one of its list, on the effects
// channel; an empty list plays nothing.

#include "AudioRig.h"

#include "support/TestWorld.h"

#include "framework/core/Audio/PlayOneShotAudio.h"
#include "platform/assets/AuthoredReferences.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace
{

// Builds a one-shot player from JSON fields, as authored data would fill it, and plays it through
// the rig's audio manager. Results are read from the number of active voices; no frames are
// stepped between plays, so sounds add up instead of ending.
class PlayOneShotAudioTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_rig = std::make_unique<Squad::Testing::AudioRig>(m_prefs);
    }

    // A player with its fields read as authored data gives them.
    static MWAudio::PlayOneShotAudio* MakePlayer(const char* fields)
    {
        // The component belongs to its game object, so the returned pointer is valid while the
        // test's world keeps that object.
        auto* player = Engine::GameObject::Create("Player")->AddComponent<MWAudio::PlayOneShotAudio>();
        Engine::AuthoredReferences references;
        std::string error;
        // The fields go through the component's own Reflect, so a renamed or mistyped field shows
        // up here with the reader's message.
        EXPECT_TRUE(Engine::JsonFieldReader::Read(
            nlohmann::json::parse(fields), references, [player](Engine::Fields& f) { player->Reflect(f); },
            error))
            << error;
        return player;
    }
    static size_t Voices() { return Engine::AudioSystem::Get().Voices().ActiveCount(); }

    std::unique_ptr<Squad::Testing::AudioRig> m_rig;
};

TEST_F(PlayOneShotAudioTest, PlaysItsSoundOrOneOfItsListOnTheEffectsChannel)
{
    MWAudio::PlayOneShotAudio* player = MakePlayer(R"({
        "m_audio": { "audioClip": "Sounds/ButtonPositive", "volume": 0.5 },
        "m_audioArray": [ { "audioClip": "Sounds/ButtonNegative" }, { "audioClip": "Sounds/AutoButton" } ] })");
    player->Play();
    EXPECT_EQ(Voices(), 1u);
    for (int i = 0; i < 4; ++i)
        player->PlayRandom();
    // One voice from Play and four from PlayRandom. The count holds whichever sound is picked, so
    // the test does not depend on the random choice.
    EXPECT_EQ(Voices(), 5u);
    EXPECT_EQ(m_rig->Manager().GetAudioSourceForChannel(2)->Clip(), nullptr)
        << "one-shots leave the channel's own clip alone";

    m_rig->Manager().SetSFXEnabled(false);
    player->Play();
    EXPECT_EQ(Voices(), 6u) << "the switch silences the SFX group; the sound still plays";
    // Silence comes from the mixer group, so a sound already running would fall silent as well.
    EXPECT_EQ(m_rig->Mixer().FindGroup("SFX")->EffectiveVolume(), 0.0f);
}

TEST_F(PlayOneShotAudioTest, AnEmptyListOrAMissingClipPlaysNothing)
{
    MWAudio::PlayOneShotAudio* player =
        MakePlayer(R"({ "m_audio": { "audioClip": null }, "m_audioArray": [] })");
    // An empty list must be caught before an entry is picked, as there is no valid index.
    player->PlayRandom();
    player->Play();
    EXPECT_EQ(Voices(), 0u);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
}

} // namespace
