/*
 * Opens the SDL backend and checks that the device takes the mix by itself, with no render call
 * from the test. SDL reads its driver from an environment variable, so a scoped override sets it
 * before Open and restores it afterwards. One test plays a short clip to its end on the dummy
 * driver; the other asks for an unknown driver and expects the fallback and its warning.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioBackend.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

using namespace Engine;

namespace
{

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class DriverOverride
{
public:
    explicit DriverOverride(const char* driver)
    {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            m_old = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride()
    {
        if (m_old)
            setenv("SDL_AUDIODRIVER", m_old->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty when the variable was not set, so that the destructor removes it instead of leaving a
    // blank value.
    std::optional<std::string> m_old;
};

using SdlAudioBackendTest = Squad::Testing::AudioWorld;

TEST_F(SdlAudioBackendTest, TheDevicePullsTheMixAtItsOwnPace)
{
    // Declared before the backend and therefore destroyed after it, so the variable holds for the
    // backend's whole life.
    DriverOverride driver("dummy");
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open({}, error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_TRUE(backend->UsesDummyDriver());
    EXPECT_GT(backend->Frequency(), 0);
    // Takes the place of the null backend that the fixture installed.
    AudioSystem::Get().SetBackend(backend.get());
    EXPECT_EQ(AudioSystem::Get().OutputFrequency(), backend->Frequency());

    auto clip = AudioClip::Create("short", 2205, 1, 44100); // 50 ms
    AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();
    // The device runs on its own clock, so the test has to poll; the deadline keeps a stalled
    // device from hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(source->IsPlaying()) << "the device never consumed the clip";

    backend.reset(); // detaches itself before closing the device
    EXPECT_EQ(AudioSystem::Get().Backend(), nullptr);
}

TEST_F(SdlAudioBackendTest, ADriverThatWillNotOpenFallsBackToTheDummyDriver)
{
    DriverOverride driver("no-such-sound-driver");
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open({}, error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_TRUE(backend->UsesDummyDriver());
    EXPECT_TRUE(m_log.Contains(LogSeverity::WARNING, "using SDL's dummy driver"));
}

} // namespace
