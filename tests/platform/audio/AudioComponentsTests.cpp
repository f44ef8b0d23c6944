/*
 * Loads .wav clips through Resources from a temporary asset folder, one good and one broken, after
 * registering the audio components twice. The asset root is switched before the first load and put
 * back at the end.
 */
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponents.h"

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace
{

using AudioComponentsTest = Squad::Testing::TestWorld;

TEST_F(AudioComponentsTest, ResourcesLoadWavClipsByPathAndNameABrokenOne)
{
    RegisterAudioComponents();
    RegisterAudioComponents(); // a second call adds nothing twice
    EXPECT_NE(ComponentRegistry::Find("AudioSource"), nullptr);

    const std::filesystem::path root = std::filesystem::temp_directory_path() / "squad-audio-assets-test";
    // Leftovers of an interrupted run would make copy_file fail, as it does not overwrite by
    // default.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Resources/Sounds");
    std::filesystem::copy_file(std::filesystem::path(SQUAD_ASSET_DIR) / "Resources/Sounds/Shot.wav",
                               root / "Resources/Sounds/Shot.wav");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(root / "Resources/Sounds/Broken.wav") << "not a sound";
    AssetDatabase::SetRoot(root);

    AudioClip* clip = Resources::Load<AudioClip>("Sounds/Shot");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Sounds/Shot");
    EXPECT_GT(clip->Frames(), 0);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Broken"), nullptr);
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "Resources/Sounds/Broken.wav: not a WAVE file"));

    // The root is restored before the folder is deleted, so the database does not point at a
    // missing directory.
    AssetDatabase::SetDefaultRoot();
    std::filesystem::remove_all(root);
}

} // namespace
