#pragma once
// The `squad` program's start-up, frame loop and shutdown.

#include "app/AppOptions.h"

#include <memory>
#include <string>

namespace Engine
{
class AudioBackend;
class InstanceLock;
class Renderer;
class SdlInputSource;
class SdlWindow;
class SqlitePreferences;
} // namespace Engine

namespace MWCore::SaveData
{
class SaveDataManager;
}

namespace Squad
{

class GameApp
{
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs until the frame limit, a quit request or a signal; returns the process exit code.
    int Run();

private:
    bool OpenData();
    bool OpenDisplay();
    bool ConfigureAssets();
    bool LoadMainScene();
    void RunFrames();
    void OnFocusChanged(bool focused);
    bool WriteScreenshot();
    void Shutdown();

    AppOptions m_options;
    std::unique_ptr<Engine::InstanceLock> m_lock;
    std::unique_ptr<Engine::SqlitePreferences> m_prefs;
    std::unique_ptr<MWCore::SaveData::SaveDataManager> m_saveData;
    std::unique_ptr<Engine::SdlWindow> m_window;
    std::unique_ptr<Engine::Renderer> m_renderer;
    std::unique_ptr<Engine::SdlInputSource> m_input;
    std::unique_ptr<Engine::AudioBackend> m_audio;
    int64_t m_framesRun = 0;
};

} // namespace Squad
