// Heap allocations of the whole game in play: the `squad` program, headless, with the bot
// playing three stages (screens, HUD, indicators, ranking, ghosts, sounds and all). Frames of
// play are counted once a stage has played WARM_UP_FRAMES frames, so that its pools, routine
// frames and lists have grown to what the fight needs; the frames in which a stage loads, ends
// or shows its reward are left out.
//
// Reported: allocations per warm frame of play (goal: 0), the most in one frame, and the share
// of warm frames that allocated at all.

#include "AllocationCounter.h"
#include "BotSession.h"

#include "app/GameApp.h"

#include "game/Flow/GameManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace
{
constexpr int32_t PLAYED_STAGES = 3;
constexpr int64_t WARM_UP_FRAMES = 600;

void BM_PlayAllocations(benchmark::State& state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "squad-bench-play-allocations";
    uint64_t allocations = 0;
    uint64_t mostInAFrame = 0;
    int64_t warmFrames = 0;
    int64_t allocatingFrames = 0;
    int status = 0;
    for (auto _ : state)
    {
        Squad::GameApp app(Bench::BotSessionOptions(dir, PLAYED_STAGES));
        int64_t framesInPlay = 0;
        uint64_t before = Bench::AllocationCount();
        app.SetFrameHook(
            [&](int64_t)
            {
                const uint64_t now = Bench::AllocationCount();
                GameManager* manager = GameManager::Instance();
                const bool playing = manager && manager->IsPlaying() && !manager->IsStageEnding();
                framesInPlay = playing ? framesInPlay + 1 : 0;
                // This frame counts when the previous one was already warm play too.
                if (framesInPlay > WARM_UP_FRAMES)
                {
                    const uint64_t frame = now - before;
                    allocations += frame;
                    mostInAFrame = std::max(mostInAFrame, frame);
                    allocatingFrames += frame > 0 ? 1 : 0;
                    ++warmFrames;
                }
                before = Bench::AllocationCount();
            });
        status = app.Run();
        std::filesystem::remove_all(dir);
    }
    if (status != 0 || warmFrames == 0)
    {
        state.SkipWithError("the bot's run failed or never reached warm play");
        return;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(warmFrames);
    state.counters["most_in_a_frame"] = static_cast<double>(mostInAFrame);
    state.counters["allocating_frames_share"] =
        static_cast<double>(allocatingFrames) / static_cast<double>(warmFrames);
    state.counters["warm_frames"] = static_cast<double>(warmFrames);
}
BENCHMARK(BM_PlayAllocations)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
