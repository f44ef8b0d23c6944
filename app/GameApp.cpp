#include "app/GameApp.h"

#include "app/FrameCapture.h"
#include "app/HeatMapFile.h"
#include "app/InputRecording.h"
#include "app/InputReplay.h"
#include "app/LoggedErrors.h"
#include "app/SelfTestRun.h"
#include "app/StageReport.h"
#include "app/StopSignals.h"

#include "framework/core/Startup/Bootstrap.h"
#include "framework/gameplay/DebugDraw/DebugDrawScene.h"
#include "framework/gameplay/Ghosts/GhostManager.h"
#include "framework/gameplay/Input/TouchArea.h"
#include "framework/gameplay/Input/TouchCounterRecorder.h"
#include "framework/gameplay/UnitTests/MWUnitTestNodeManager.h"
#include "game/Bot/SquadBot.h"
#include "game/GameComponents.h"
#include "game/Ghosts/GhostRuns.h"
#include "game/SaveData/GameSaveData.h"
#include "game/UI/FpsOverlay.h"

#include "platform/app/Application.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputSource.h"
#include "platform/physics/PhysicsSettingsAsset.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/SdlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace Squad
{
namespace
{
// Frames of a headless run advance game time by a fixed step, so that a run is repeatable.
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
// What --capture plays instead of the build list's main scene.
constexpr const char* CAPTURE_SCENE_NAME = "CaptureScene";

// A fixed-step frame in the window lasts as long as the game time it stands for.
void PaceFixedStepFrame(std::chrono::steady_clock::time_point frameStart)
{
    std::this_thread::sleep_until(frameStart +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(HEADLESS_FRAME_SECONDS)));
}
} // namespace

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {}

GameApp::~GameApp() = default;

int GameApp::Run()
{
    StopSignals stopSignals;
    m_errors = std::make_unique<LoggedErrors>();
    m_errorsShown = 0;
    m_framesRun = 0;

    Engine::World& world = Engine::World::Get();
    world.Reset();
    const bool replayLoaded = LoadReplay();
    const std::optional<uint32_t> seed = RunSeed();
    if (seed)
        Engine::Random::InitState(*seed);
    RegisterAllComponents();
    Engine::SceneManager::Install();
    if (m_options.bot || m_options.stages || m_replay)
    {
        // Nobody is there to notice an unattended run that stopped making progress.
        const bool unattended = m_options.headless || m_options.bot || m_replay;
        m_stageReport = std::make_unique<StageReport>(
            m_options.stages, stdout,
            unattended ? std::optional<int64_t>(StageReport::STAGE_FRAME_CAP) : std::nullopt);
    }

    int status = 1;
    if (replayLoaded && OpenData() && OpenDisplay() && ConfigureAssets() && StartInput(seed) &&
        LoadMainScene())
    {
        StartHeatMap();
        GhostRuns::Start();
        StartDebugTools();
        const bool selfTestPassed = !m_options.selfTest || RunSelfTest();
        if (!m_options.selfTest)
            RunFrames();
        status = m_options.screenshot.empty() || WriteScreenshot() ? 0 : 1;
        if (!selfTestPassed || (m_frameCapture && m_frameCapture->Failed()))
            status = 1;
        if (!WriteHeatMap())
            status = 1;
        if (m_stageReport)
            m_stageReport->PrintSummary();
    }
    if (!FinishInput())
        status = 1;
    Shutdown();
    m_stageReport.reset();
    m_frameCapture.reset();
    m_recording.reset();
    m_bot.reset();
    m_replay.reset();
    status = ReportErrors(status);
    m_errors.reset();
    return status;
}

int GameApp::ReportErrors(int status) const
{
    if (m_errors->Count() == 0)
        return status;
    std::fprintf(stderr, "squad: %s\n", m_errors->Summary().c_str());
    // Nobody watches an unattended run's window: broken content must fail it, or a stage that
    // did not load goes unnoticed.
    const bool unattended = m_options.headless || !m_options.screenshot.empty();
    return unattended && status == 0 ? 1 : status;
}

void GameApp::ShowNewErrors()
{
    const size_t count = m_errors->Count();
    if (count == m_errorsShown || m_options.headless)
        return;
    m_errorsShown = count;
    m_errorOverlay.Show(m_errors->Summary());
}

bool GameApp::OpenData()
{
    std::string error;
    std::optional<Engine::DataDirectory> dir = Engine::DataDirectory::Open(m_options.dataDir, &error);
    if (!dir)
    {
        std::fprintf(stderr, "squad: cannot use the data folder: %s\n", error.c_str());
        return false;
    }
    m_lock = Engine::InstanceLock::Acquire(dir->Path(), &error);
    if (!m_lock)
    {
        std::fprintf(stderr, "squad: %s\n", error.c_str());
        return false;
    }
    m_prefs = Engine::SqlitePreferences::Open(dir->PreferencesFile(), &error);
    if (!m_prefs)
    {
        std::fprintf(stderr, "squad: cannot open saved data: %s\n", error.c_str());
        return false;
    }
    // The core's start-up, the first object of the main scene, makes the save store over these
    // preferences (loading every bucket before the scene's other objects wake) and writes the
    // changed buckets when the player leaves the game and at quit.
    MWCore::BootstrapEnvironment environment;
    environment.preferences = m_prefs.get();
    environment.saveDataDelegate = &GameSaveData::ProjectBuckets();
    environment.analyticsEnabled = !m_options.noAnalytics;
    environment.analyticsEndpoint = m_options.analyticsEndpoint;
    MWCore::Bootstrap::SetEnvironment(std::move(environment));
    // Ghost runs are kept beside the saved data, under the same folder.
    MWGameplay::GhostManager::SetDataFolder(dir->Path());
    // So are the in-game tests' results (never the working folder).
    MWCore::UnitTest::MWUnitTestNodeManager::SetResultsRoot(dir->Path());
    return true;
}

bool GameApp::OpenDisplay()
{
    if (m_options.headless)
    {
        m_renderer = std::make_unique<Engine::NullRenderer>();
    }
    else
    {
        Engine::WindowOptions windowOptions;
        windowOptions.offscreen = !m_options.screenshot.empty() || m_options.screenshotEvery > 0;
        std::string error;
        m_window = Engine::SdlWindow::Create(windowOptions, error);
        if (m_window)
            m_renderer = Engine::GlRenderer::Create(*m_window, error);
        if (!m_renderer)
        {
            std::fprintf(stderr, "squad: %s\n", error.c_str());
            return false;
        }
    }
    Engine::RenderSystem::Get().SetRenderer(m_renderer.get());
    if (m_window && !m_window->IsOffscreen())
    {
        // The bot and a replay are the run's only input: a watcher's clicks must not change it.
        if (!m_options.bot && m_options.input.empty())
            m_input = std::make_unique<Engine::SdlInputSource>(*m_window);
        // Sound is optional: with no device the backend falls back to SDL's dummy driver.
        std::string audioError;
        m_audio = Engine::SdlAudioBackend::Open({}, audioError);
        if (m_audio)
            Engine::AudioSystem::Get().SetBackend(m_audio.get());
        else
            std::fprintf(stderr, "squad: no sound: %s\n", audioError.c_str());
    }
    return true;
}

bool GameApp::LoadReplay()
{
    if (m_options.input.empty())
        return true;
    m_replay = std::make_unique<InputReplay>();
    const Engine::LoadResult loaded = m_replay->LoadFile(m_options.input);
    if (!loaded)
    {
        std::fprintf(stderr, "squad: %s\n", loaded.Error().c_str());
        m_replay.reset();
        return false;
    }
    return true;
}

std::optional<uint32_t> GameApp::RunSeed() const
{
    if (m_options.seed)
        return m_options.seed;
    if (m_replay && m_replay->Seed())
        return m_replay->Seed();
    if (!m_options.recordInput.empty())
        return std::random_device{}();
    return std::nullopt;
}

bool GameApp::StartInput(std::optional<uint32_t> seed)
{
    Engine::InputSource* source = m_input.get();
    if (m_options.bot)
    {
        m_bot = std::make_unique<SquadBot>(seed.value_or(0));
        source = m_bot.get();
    }
    if (m_replay)
        source = m_replay.get();
    if (!m_options.recordInput.empty())
    {
        std::string error;
        m_recording = InputRecording::Create(m_options.recordInput, source, seed.value_or(0),
                                             Engine::Screen::Width(), Engine::Screen::Height(), error);
        if (!m_recording)
        {
            std::fprintf(stderr, "squad: %s\n", error.c_str());
            return false;
        }
        source = m_recording.get();
    }
    if (source)
        Engine::InputSystem::Get().AddSource(source);
    return true;
}

bool GameApp::FinishInput()
{
    if (!m_recording || m_recording->Finish(m_framesRun))
        return true;
    std::fprintf(stderr, "squad: could not write the input recording to %s\n", m_options.recordInput.c_str());
    return false;
}

bool GameApp::UsesFixedSteps() const
{
    return m_options.headless || !m_options.screenshot.empty() || m_options.bot || m_replay ||
           !m_options.recordInput.empty() || m_options.screenshotEvery > 0;
}

void GameApp::StartDebugTools()
{
    if (m_options.showFps)
        FpsOverlay::Show();
    if (m_options.debugDraw)
    {
        // Kept over scene changes, so that every stage is drawn as it loads.
        Engine::GameObject* holder = Engine::GameObject::Create("DebugDraw");
        Engine::DontDestroyOnLoad(holder);
        holder->AddComponent<MWGameplay::DebugDrawScene>();
    }
    if (m_options.capture && !m_input)
    {
        // Nobody holds the screen in a run without a window: hold it for the whole run.
        MWGameplay::TouchArea::SendInputEvent(MWGameplay::TouchArea::PressType::DOWN);
    }
    if (m_options.screenshotEvery > 0)
        m_frameCapture =
            std::make_unique<FrameCapture>(*m_renderer, m_options.screenshotEvery, m_options.screenshotDir);
}

bool GameApp::RunSelfTest()
{
    Engine::World& world = Engine::World::Get();
    const bool passed = SelfTestRun::Run(
        [&]
        {
            world.RunFrames(1, HEADLESS_FRAME_SECONDS);
            ++m_framesRun;
        },
        stdout);
    return passed;
}

bool GameApp::WriteScreenshot()
{
    if (!m_renderer->SaveScreenshotPng(m_options.screenshot))
    {
        std::fprintf(stderr, "squad: could not write the screenshot to %s\n", m_options.screenshot.c_str());
        return false;
    }
    std::printf("squad: wrote %s\n", m_options.screenshot.c_str());
    return true;
}

void GameApp::StartHeatMap()
{
    if (m_options.heatMap.empty())
        return;
    // Kept over scene changes, so that it counts the whole run.
    Engine::GameObject* holder = Engine::GameObject::Create("HeatMapRecorder");
    Engine::DontDestroyOnLoad(holder);
    m_heatMapRecorder = holder->AddComponent<MWGameplay::TouchCounterRecorder>();
    m_heatMapRecorder->StartHeatMap(false);
}

bool GameApp::WriteHeatMap()
{
    if (m_options.heatMap.empty())
        return true;
    MWGameplay::TouchCounterRecorder* recorder = m_heatMapRecorder.Get();
    std::string error = "the recorder was destroyed during the run";
    if (!recorder || !HeatMapFile::Write(m_options.heatMap, *recorder, error))
    {
        std::fprintf(stderr, "squad: could not write the heat map: %s\n", error.c_str());
        return false;
    }
    std::printf("squad: wrote %s and %s\n", m_options.heatMap.c_str(),
                HeatMapFile::PicturePath(m_options.heatMap).c_str());
    return true;
}

bool GameApp::ConfigureAssets()
{
    if (m_options.assetsDir.empty())
        Engine::AssetDatabase::SetDefaultRoot();
    else
        Engine::AssetDatabase::SetRoot(m_options.assetsDir);
    const Engine::BuildList& build = Engine::BuildList::Current();
    if (build.MainScene().empty())
    {
        std::fprintf(stderr, "squad: no main scene: %s (assets folder %s)\n",
                     build.Error().empty() ? "the build list is empty" : build.Error().c_str(),
                     Engine::AssetDatabase::Root().c_str());
        return false;
    }
    // A broken physics settings file is logged and the built-in settings stay.
    Engine::PhysicsSettingsAsset::ApplyProjectSettings();
    return true;
}

bool GameApp::LoadMainScene()
{
    const std::string mainScene =
        m_options.capture ? CAPTURE_SCENE_NAME : Engine::BuildList::Current().MainScene();
    auto operation = Engine::SceneManager::LoadScene(mainScene);
    // The load is carried out at the start of the next frame.
    Engine::World::Get().RunFrames(1, HEADLESS_FRAME_SECONDS);
    ++m_framesRun;
    if (!operation->Succeeded())
    {
        std::fprintf(stderr, "squad: cannot load the main scene '%s': %s\n", mainScene.c_str(),
                     operation->Error().empty() ? "the load did not finish" : operation->Error().c_str());
        return false;
    }
    return true;
}

void GameApp::RunFrames()
{
    Engine::World& world = Engine::World::Get();
    // Headless runs, screenshots, the bot, recordings and replays step game time by a fixed
    // amount per frame: repeatable. In the window such frames are paced to that time.
    const bool fixedSteps = UsesFixedSteps();
    const bool paced = m_window && !m_window->IsOffscreen();
    Engine::SystemClock realClock;
    if (!fixedSteps)
        world.SetClock(&realClock);
    auto started = std::chrono::steady_clock::now();
    while (!StopSignals::Received() && !Engine::Application::IsQuitRequested())
    {
        if (m_options.frames && m_framesRun >= *m_options.frames)
            break;
        if (m_replay && !m_options.frames && m_replay->EndFrame() && m_framesRun >= *m_replay->EndFrame())
            break;
        ShowNewErrors();
        if (m_window)
            m_window->PumpEvents();
        // A window tells the application of a focus change before the frame that sees it.
        if (const std::optional<bool> focus =
                m_replay ? m_replay->FocusChangeBefore(Engine::Time::FrameCount() + 1) : std::nullopt)
            Engine::Application::SetFocused(*focus);
        if (fixedSteps)
        {
            const auto frameStart = std::chrono::steady_clock::now();
            world.RunFrames(1, HEADLESS_FRAME_SECONDS);
            if (paced)
                PaceFixedStepFrame(frameStart);
        }
        else
        {
            // The window's buffer swap waits for the display (vsync); the pause keeps a display
            // without vsync from spinning and holds the target frame rate when one is set.
            const auto frameStart = std::chrono::steady_clock::now();
            world.RunFrame();
            PaceFrame(frameStart);
        }
        ++m_framesRun;
        if (m_frameCapture)
            m_frameCapture->AfterFrame(m_framesRun);
        if (m_stageReport)
            m_stageReport->Observe();
        if (m_frameHook)
            m_frameHook(m_framesRun);
    }
    if (int signal = StopSignals::Received())
        std::printf("squad: stopping on signal %d\n", signal);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("squad: %lld frames, %.2f s of game time, %.2f s of real time\n",
                static_cast<long long>(m_framesRun), Engine::Time::Elapsed(), seconds);
    world.SetClock(nullptr);
}

void GameApp::PaceFrame(std::chrono::steady_clock::time_point frameStart)
{
    const int32_t target = Engine::Application::TargetFrameRate();
    auto frameEnd = frameStart + std::chrono::milliseconds(1);
    if (target > 0)
        frameEnd =
            std::max(frameEnd, frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(1.0 / target)));
    std::this_thread::sleep_until(frameEnd);
}

void GameApp::Shutdown()
{
    // The start-up's quit handling writes the saved data.
    Engine::Application::NotifyQuitting();
    Engine::World::Get().Reset();
    m_audio.reset();
    m_input.reset(); // before the window it listens to
    m_renderer.reset();
    m_window.reset();
    m_prefs.reset();
    m_lock.reset();
}

} // namespace Squad
