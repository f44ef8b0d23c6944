// Memory over a long session: the whole `squad` program, headless, with the built-in bot
// playing 30 stages across the levels in a fresh data folder. The process's resident memory is
// read at the end of every completed stage.
//
// Reported: the peak resident memory of the run in MB (the kernel's high-water mark), the
// resident memory after stage 10 and after stage 30, and, as the ratio measured in the same
// run, stage 30's over stage 10's (goal: no growth, a ratio near 1; the levels after the first
// ones reuse the same stages, so a steady game holds steady memory).

#include "BotSession.h"

#include "app/GameApp.h"

#include "game/Flow/GameManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int32_t STAGES = 30;
constexpr int32_t EARLY_STAGE = 10;

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in MB, or -1 when it cannot be read.
double StatusMegabytes(const char* field)
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return -1.0;
    char line[256];
    double megabytes = -1.0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file))
    {
        if (std::strncmp(line, field, length) == 0)
        {
            megabytes = std::strtod(line + length, nullptr) / 1024.0;
            break;
        }
    }
    std::fclose(file);
    return megabytes;
}

void BM_BotSessionMemory(benchmark::State& state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "squad-bench-bot-memory";
    std::vector<double> residentAfterStage;
    int status = 0;
    for (auto _ : state)
    {
        Squad::GameApp app(Bench::BotSessionOptions(dir, STAGES));
        bool wasComplete = false;
        residentAfterStage.clear();
        residentAfterStage.reserve(STAGES + 1);
        app.SetFrameHook(
            [&](int64_t)
            {
                GameManager* manager = GameManager::Instance();
                const bool complete = manager && manager->IsStageComplete();
                if (complete && !wasComplete)
                    residentAfterStage.push_back(StatusMegabytes("VmRSS:"));
                wasComplete = complete;
            });
        status = app.Run();
        std::filesystem::remove_all(dir);
    }
    if (status != 0 || residentAfterStage.size() < static_cast<size_t>(STAGES))
    {
        state.SkipWithError("the bot's run did not complete its stages without an error");
        return;
    }
    const double early = residentAfterStage[EARLY_STAGE - 1];
    const double late = residentAfterStage[STAGES - 1];
    state.counters["peak_rss_mb"] = StatusMegabytes("VmHWM:");
    state.counters["rss_after_stage_10_mb"] = early;
    state.counters["rss_after_stage_30_mb"] = late;
    state.counters["stage_30_over_stage_10"] = late / early;
    std::string series;
    for (double megabytes : residentAfterStage)
        series += std::to_string(static_cast<int>(megabytes * 10.0 + 0.5) / 10.0).substr(0, 4) + " ";
    state.SetLabel("MB after each stage: " + series);
}
BENCHMARK(BM_BotSessionMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
