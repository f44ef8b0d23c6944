/*
 * Looks up a service through Atrium for a named operation and reports a missing one in the log.
 * The lookup is made anew at each call, so no service pointer is kept here across a shutdown. The
 * only state is the set of operations already reported, which is emptied when the world is reset.
 */
#include "game/Core/MallowCore.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/GameCoreAccess.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

#include <set>
#include <string>

namespace
{
std::set<std::string, std::less<>>& Reported()
{
    static std::set<std::string, std::less<>> s_reported;
    // A static initialiser runs once, so the hook that clears the set is added on the first report
    // and not again.
    static const bool s_hooked = []
    {
        Engine::World::Get().AddResetHook([] { s_reported.clear(); });
        return true;
    }();
    (void)s_hooked;
    return s_reported;
}
} // namespace

void MallowCore::ReportMissing(std::string_view operation, std::string_view service)
{
    auto& reported = Reported();
    // The operation alone is the key: a second service missing under the same operation is not
    // logged.
    if (reported.contains(operation))
        return;
    reported.emplace(operation);
    Engine::Log::Error("Mallow." + std::string(operation) + ": the " + std::string(service) +
                       " service is not running (called before the core's start-up or after shutdown)");
}

MWCore::CoreAccess* MallowCore::Core(std::string_view operation)
{
    MWCore::CoreAccess* core = MWCore::Atrium::Core();
    if (!core)
        ReportMissing(operation, "core");
    return core;
}

MWCore::ProgressManagerAccess* MallowCore::Progress(std::string_view operation)
{
    MWCore::GameCoreAccess* gameCore = MWCore::Atrium::GameCore();
    if (!gameCore)
        ReportMissing(operation, "progress");
    // The manager is passed on as the game core gives it, so callers test the result.
    return gameCore ? gameCore->ProgressManager() : nullptr;
}

MWCore::HapticsAccess* MallowCore::Haptics(std::string_view operation)
{
    MWCore::HapticsAccess* haptics = MWCore::Atrium::Haptics();
    if (!haptics)
        ReportMissing(operation, "haptics");
    return haptics;
}

MWCore::AudioAccess* MallowCore::Audio(std::string_view operation)
{
    MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    if (!audio)
        ReportMissing(operation, "audio");
    return audio;
}

MWCore::AnalyticsAccess* MallowCore::Analytics(std::string_view operation)
{
    MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics();
    if (!analytics)
        ReportMissing(operation, "analytics");
    return analytics;
}
