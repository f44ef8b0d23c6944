#include "app/GameApp.h"

#include "app/HeatMapFile.h"
#include "app/LoggedErrors.h"
#include "app/StopSignals.h"

#include "framework/core/Startup/Bootstrap.h"
#include "framework/gameplay/Input/TouchCounterRecorder.h"
#include "game/GameComponents.h"
#include "game/SaveData/GameSaveData.h"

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
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/SdlWindow.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace Squad
{
namespace
{
// Frames of a headless run advance game time by a fixed step, so that a run is repeatable.
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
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
    if (m_options.seed)
        Engine::Random::InitState(*m_options.seed);
    RegisterAllComponents();
    Engine::SceneManager::Install();

    int status = 1;
    if (OpenData() && OpenDisplay() && ConfigureAssets() && LoadMainScene())
    {
        StartHeatMap();
        RunFrames();
        status = m_options.screenshot.empty() || WriteScreenshot() ? 0 : 1;
        if (!WriteHeatMap())
            status = 1;
    }
    Shutdown();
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
        windowOptions.offscreen = !m_options.screenshot.empty();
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
        m_input = std::make_unique<Engine::SdlInputSource>(*m_window);
        Engine::InputSystem::Get().AddSource(m_input.get());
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
    const std::string& mainScene = Engine::BuildList::Current().MainScene();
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
    // Headless runs and screenshots step game time by a fixed amount per frame: repeatable.
    const bool fixedSteps = m_options.headless || !m_options.screenshot.empty();
    Engine::SystemClock realClock;
    if (!fixedSteps)
        world.SetClock(&realClock);
    auto started = std::chrono::steady_clock::now();
    while (!StopSignals::Received() && !Engine::Application::IsQuitRequested())
    {
        if (m_options.frames && m_framesRun >= *m_options.frames)
            break;
        ShowNewErrors();
        if (m_window)
            m_window->PumpEvents();
        if (fixedSteps)
        {
            world.RunFrames(1, HEADLESS_FRAME_SECONDS);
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
