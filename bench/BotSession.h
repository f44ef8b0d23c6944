#pragma once
// What the whole-program bot benchmarks share: the options of a headless run in which the bot
// plays a number of stages from a fresh data folder, with a fixed seed and no analytics.

#include "app/AppOptions.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace Bench
{

inline Squad::AppOptions BotSessionOptions(const std::filesystem::path& freshDataDir, int32_t stages)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::remove_all(freshDataDir);
    std::filesystem::create_directories(freshDataDir);
    Squad::AppOptions options;
    options.headless = true;
    options.bot = true;
    options.stages = stages;
    options.seed = 7;
    options.dataDir = freshDataDir.string();
    options.noAnalytics = true;
    return options;
}

} // namespace Bench
