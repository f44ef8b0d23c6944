#pragma once
// The `squad` program's start-up, frame loop and shutdown.

#include "app/AppOptions.h"
#include "app/ErrorOverlay.h"
#include "platform/scene/Ref.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

namespace MWGameplay
{
class TouchCounterRecorder;
} // namespace MWGameplay

class SquadBot;

namespace Squad
{

class FrameCapture;
class InputRecording;
class InputReplay;
class LoggedErrors;
class StageReport;

class GameApp
{
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Runs until the frame limit, a quit request or a stop signal; returns the process exit
    // code: 0, or 1 when the game could not start or the screenshot or heat map could not be
    // written. A run with --headless or --screenshot that logged an error also ends with 1,
    // with the count and the first error on stderr; the window shows errors on screen instead.
    int Run();

    // Called after every frame of the loop with the number of frames run so far (the main
    // scene's load counts as the first); lets tests and tools act during a run.
    void SetFrameHook(std::function<void(int64_t framesRun)> hook) { m_frameHook = std::move(hook); }

private:
    bool OpenData();
    bool OpenDisplay();
    bool ConfigureAssets();
    bool LoadMainScene();
    // --input: reads the file before anything else, since it may name the seed.
    bool LoadReplay();
    // The seed of the run: --seed, else the replayed recording's, else (when recording) a new
    // one, so that the recording can name it.
    std::optional<uint32_t> RunSeed() const;
    // Hands the run's input source (the window, the bot or the replay) to the input system,
    // through the recording with --record-input.
    bool StartInput(std::optional<uint32_t> seed);
    bool FinishInput();
    // Runs that must play the same way again step game time by a fixed amount per frame.
    bool UsesFixedSteps() const;
    // --debug-draw's drawing, --capture's held press and --screenshot-every's pictures.
    void StartDebugTools();
    // --self-test: the in-game tests instead of play; true when they all passed.
    bool RunSelfTest();
    void RunFrames();
    // Waits out the rest of a windowed frame: at least 1 ms, and up to the target frame rate's
    // frame time.
    static void PaceFrame(std::chrono::steady_clock::time_point frameStart);
    bool WriteScreenshot();
    // With --heat-map: a recorder counting the run's presses, and its files written at the end.
    void StartHeatMap();
    bool WriteHeatMap();
    void ShowNewErrors();
    int ReportErrors(int status) const;
    void Shutdown();

    AppOptions m_options;
    std::unique_ptr<Engine::InstanceLock> m_lock;
    std::unique_ptr<Engine::SqlitePreferences> m_prefs;
    std::unique_ptr<Engine::SdlWindow> m_window;
    std::unique_ptr<Engine::Renderer> m_renderer;
    std::unique_ptr<Engine::SdlInputSource> m_input;
    std::unique_ptr<Engine::AudioBackend> m_audio;
    std::unique_ptr<LoggedErrors> m_errors;
    ErrorOverlay m_errorOverlay;
    size_t m_errorsShown = 0;
    std::function<void(int64_t)> m_frameHook;
    int64_t m_framesRun = 0;
    Engine::Ref<MWGameplay::TouchCounterRecorder> m_heatMapRecorder;
    std::unique_ptr<SquadBot> m_bot;
    std::unique_ptr<InputReplay> m_replay;
    std::unique_ptr<InputRecording> m_recording;
    std::unique_ptr<StageReport> m_stageReport;
    std::unique_ptr<FrameCapture> m_frameCapture;
};

} // namespace Squad
