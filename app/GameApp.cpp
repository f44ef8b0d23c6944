#include "app/GameApp.h"

#include "framework/core/SaveData/SaveDataManager.h"
#include "game/SaveData/GameSaveData.h"

#include "platform/app/Application.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/EngineComponents.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/scene/World.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace Squad
{
namespace
{
// Frames of a headless run advance game time by a fixed step, so that a run is repeatable.
constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
constexpr double WINDOWED_FRAME_SECONDS = 1.0 / 60.0;

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal)
{
    g_stopSignal = signal;
}
} // namespace

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {}

GameApp::~GameApp() = default;

int GameApp::Run()
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    Engine::World& world = Engine::World::Get();
    world.Reset();
    if (m_options.seed)
        Engine::Random::InitState(*m_options.seed);
    Engine::RegisterEngineComponents();
    Engine::SceneManager::Install();

    if (!OpenData() || !ConfigureAssets() || !LoadMainScene())
    {
        Shutdown();
        return 1;
    }
    RunFrames();
    Shutdown();
    return 0;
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
    // Every bucket is loaded before the main scene, whose objects read saved values at once.
    m_saveData = GameSaveData::CreateStore(*m_prefs);
    Engine::Application::focusChanged.Subscribe(this, &GameApp::OnFocusChanged);
    return true;
}

void GameApp::OnFocusChanged(bool focused)
{
    // Changed buckets reach the disk when the player leaves the game, as on a phone.
    if (!focused && m_saveData)
        m_saveData->DoOnApplicationPause(true);
}

bool GameApp::ConfigureAssets()
{
    if (!m_options.assetsDir.empty())
        Engine::AssetDatabase::SetRoot(m_options.assetsDir);
    const Engine::BuildList& build = Engine::BuildList::Current();
    if (build.MainScene().empty())
    {
        std::fprintf(stderr, "squad: no main scene: %s (assets folder %s)\n",
                     build.Error().empty() ? "the build list is empty" : build.Error().c_str(),
                     Engine::AssetDatabase::Root().c_str());
        return false;
    }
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
    const bool headless = m_options.headless;
    if (!headless)
        std::fprintf(stderr, "squad: this build has no window yet; running without one (Ctrl+C stops)\n");
    Engine::SystemClock realClock;
    auto started = std::chrono::steady_clock::now();
    while (!g_stopSignal && !Engine::Application::IsQuitRequested())
    {
        if (m_options.frames && m_framesRun >= *m_options.frames)
            break;
        if (headless)
        {
            world.RunFrames(1, HEADLESS_FRAME_SECONDS);
        }
        else
        {
            world.SetClock(&realClock);
            world.RunFrame();
            std::this_thread::sleep_for(std::chrono::duration<double>(WINDOWED_FRAME_SECONDS));
        }
        ++m_framesRun;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("squad: %lld frames, %.2f s of game time, %.2f s of real time\n",
                static_cast<long long>(m_framesRun), Engine::Time::Elapsed(), seconds);
    world.SetClock(nullptr);
}

void GameApp::Shutdown()
{
    Engine::Application::NotifyQuitting();
    if (m_saveData)
        m_saveData->DoOnApplicationQuit();
    Engine::World::Get().Reset();
    m_saveData.reset();
    m_prefs.reset();
    m_lock.reset();
}

} // namespace Squad
