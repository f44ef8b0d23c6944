// Mixers as assets: Resources/<path>.mixer.json gives a configured mixer named after the file,
// a bad file fails with its name and the field, and a snapshot reference names a mixer asset's
// snapshot.

#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AuthoredReferences.h"
#include "platform/assets/JsonFieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioMixerSnapshotRef.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Engine;

namespace
{

// Each test starts with a scratch asset root that holds one good mixer, Audio/Mix. Its two
// snapshots differ only in the Music volume: Quiet sets -80 dB, and Loud lists nothing, which
// leaves it at full volume.
class AudioMixerAssetTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        RegisterAudioComponents();
        std::filesystem::create_directories(m_root / "Resources/Audio");
        Write("Audio/Mix", R"({
            "groups": [ { "name": "Master" }, { "name": "Music", "parent": "Master" } ],
            "snapshots": [ { "name": "Loud" },
                           { "name": "Quiet", "volumes": [ { "group": "Music", "volumeDb": -80 } ] } ],
            "startSnapshot": "Quiet" })");
        AssetDatabase::SetRoot(m_root.Path());
    }
    void TearDown() override
    {
        // The root is set through a static call and would outlast this test, so it is put back
        // here.
        AssetDatabase::SetDefaultRoot();
        TestWorld::TearDown();
    }

    // Takes the path in the form Resources::Load uses, without folder or suffix: "Audio/Mix" is
    // written under Resources/ with ASSET_SUFFIX added. The directory must exist already, since a
    // file stream does not create it.
    void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(m_root / ("Resources/" + path + AudioMixer::ASSET_SUFFIX)) << text;
    }
    // Reads a snapshot reference as an authored field gives it; false with `error` on failure.
    static bool ReadRef(const char* json, AudioMixerSnapshotRef& ref, std::string& error)
    {
        AuthoredReferences references;
        return JsonFieldReader::Read(
            nlohmann::json::parse(json), references, [&ref](Fields& f) { ref.Reflect(f); }, error);
    }

    Engine::Testing::ScratchDir m_root;
};

// The start snapshot is applied during loading: Music is already at 0 here, although no test code
// started a transition.
TEST_F(AudioMixerAssetTest, AMixerFileLoadsConfiguredAndNamedAfterTheFile)
{
    AudioMixer* mixer = Resources::Load<AudioMixer>("Audio/Mix");
    ASSERT_NE(mixer, nullptr);
    // The mixer is named after the last part of the path only.
    EXPECT_EQ(mixer->Name(), "Mix");
    ASSERT_EQ(mixer->Groups().size(), 2u);
    EXPECT_EQ(mixer->Groups()[1]->Parent(), mixer->Groups()[0].get());
    EXPECT_EQ(mixer->CurrentSnapshot(), mixer->FindSnapshot("Quiet"));
    EXPECT_EQ(mixer->FindGroup("Music")->Volume(), 0.0f);
    EXPECT_EQ(Resources::Load<AudioMixer>("Audio/Mix"), mixer) << "cached by path";
}

// Covers two kinds of mistake: a volume for a group that the file does not define, and a key that
// is not known. The second must not pass silently as an empty mixer.
TEST_F(AudioMixerAssetTest, ABrokenMixerFileFailsNamingTheFileAndTheField)
{
    Write("Audio/Bad", R"({ "groups": [ { "name": "Master" } ],
                            "snapshots": [ { "name": "X", "volumes": [ { "group": "Drums" } ] } ] })");
    Write("Audio/Typo", R"({ "groupz": [] })");
    EXPECT_EQ(Resources::Load<AudioMixer>("Audio/Bad"), nullptr);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Resources/Audio/Bad.mixer.json: audio mixer 'Bad': "
                                                   "snapshots[0].volumes[0].group: 'Drums' is not a group"));
    EXPECT_EQ(Resources::Load<AudioMixer>("Audio/Typo"), nullptr);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Resources/Audio/Typo.mixer.json"));
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "groupz"));
}

// The two halves of a reference fail differently. An unknown mixer makes the read itself fail,
// while an unknown snapshot reads well and shows up as null from Get().
TEST_F(AudioMixerAssetTest, ASnapshotReferenceNamesASnapshotOfAMixerAsset)
{
    AudioMixerSnapshotRef ref;
    std::string error;
    ASSERT_TRUE(ReadRef(R"({ "mixer": "Audio/Mix", "snapshot": "Loud" })", ref, error)) << error;
    ASSERT_NE(ref.Get(), nullptr);
    // Comparing pointers works because mixers are cached by path, so the reference and this load
    // share one mixer.
    EXPECT_EQ(ref.Get(), Resources::Load<AudioMixer>("Audio/Mix")->FindSnapshot("Loud"));
    // A transition of zero seconds takes effect inside the call, moving Music from the 0 of Quiet
    // to the 1 of Loud.
    ref.Get()->TransitionTo(0.0f);
    EXPECT_EQ(ref.mixer->FindGroup("Music")->Volume(), 1.0f);

    ASSERT_TRUE(ReadRef(R"({ "mixer": "Audio/Mix", "snapshot": "Silent" })", ref, error)) << error;
    EXPECT_EQ(ref.Get(), nullptr) << "no snapshot of that name";
    EXPECT_EQ(ref.Describe(), "Audio/Mix/Silent");

    EXPECT_FALSE(ReadRef(R"({ "mixer": "Audio/Nowhere", "snapshot": "Loud" })", ref, error));
    EXPECT_NE(error.find("Audio/Nowhere"), std::string::npos) << error;
}

} // namespace
