// Start-up to the first playable frame: the whole `squad` program as a player starts it (data
// folder and its lock, the saved data, the display, the main scene with every service, the
// first stage loaded behind the start screen), timed from the program's start to the end of
// the first frame in which the stage is loaded and the start button would begin play.
//
// Reported per start, in ms: headless (the null renderer, goal <= 1,000 ms) and with the GL
// renderer off-screen (the window a player sees, without a display); and, as the reference
// measured in the same run, the same program stopped at the end of the loop's first frame
// whatever the stage's state, so that a stage that comes up late shows as a ratio above 1.
// Each start uses a fresh data folder, as a first start does.

#include "app/GameApp.h"

#include "game/Flow/GameManager.h"
#include "platform/app/Application.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using Clock = std::chrono::steady_clock;

enum class StartMode
{
    HEADLESS,
    OFFSCREEN,
};

std::filesystem::path FreshDataFolder(int64_t run)
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("squad-bench-startup-" + std::to_string(run));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Milliseconds from the program's start until the first playable frame, or until the first
// frame when `firstFrameOnly`; negative when the run never got there.
double TimeStart(StartMode mode, bool firstFrameOnly, int64_t run)
{
    const std::filesystem::path dir = FreshDataFolder(run);
    Squad::AppOptions options;
    options.headless = mode == StartMode::HEADLESS;
    if (mode == StartMode::OFFSCREEN)
        options.screenshot = (dir / "start.png").string();
    options.dataDir = dir.string();
    options.noAnalytics = true;
    options.frames = 600; // a stage that never loads ends the run
    double millis = -1.0;
    const Clock::time_point started = Clock::now();
    Squad::GameApp app(options);
    app.SetFrameHook(
        [&](int64_t)
        {
            if (millis >= 0.0)
                return;
            GameManager* manager = GameManager::Instance();
            if (!firstFrameOnly && !(manager && manager->IsStageLoaded()))
                return;
            millis = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            Engine::Application::Quit();
        });
    app.Run();
    std::filesystem::remove_all(dir);
    return millis;
}

void BM_StartUp(benchmark::State& state)
{
    const auto mode = static_cast<StartMode>(state.range(0));
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    double playable = 0.0;
    double firstFrame = 0.0;
    int64_t runs = 0;
    bool failed = false;
    for (auto _ : state)
    {
        const double toPlay = TimeStart(mode, false, runs);
        const double toFirst = TimeStart(mode, true, runs);
        failed = failed || toPlay < 0.0 || toFirst < 0.0;
        playable += toPlay;
        firstFrame += toFirst;
        ++runs;
    }
    if (failed)
    {
        state.SkipWithError("the first stage never became playable");
        return;
    }
    state.counters["to_playable_ms"] = playable / static_cast<double>(runs);
    state.counters["first_frame_ms"] = firstFrame / static_cast<double>(runs);
    state.counters["ratio_to_first_frame"] = playable / firstFrame;
}
BENCHMARK(BM_StartUp)
    ->ArgName("offscreen_gl")
    ->Arg(static_cast<int>(StartMode::HEADLESS))
    ->Arg(static_cast<int>(StartMode::OFFSCREEN))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
