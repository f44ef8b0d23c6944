#pragma once
// What the core's start-up takes from the program that runs it: where the saved data lives,
// the project's buckets, the application's identity, the analytics switches and the device's
// vibration. The program sets it before the first scene loads (Bootstrap::SetEnvironment);
// anything left empty takes the default noted beside it.

#include "framework/core/Haptics/HapticsBase.h"
#include "framework/core/SaveData/SaveDataManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class Preferences;
}

namespace MWCore
{

struct BootstrapEnvironment
{
    // The preferences store the buckets live in; must outlive the world's next reset. Null: an
    // in-memory store (nothing survives the process; an error says so).
    Engine::Preferences* preferences = nullptr;
    // The project's buckets, created after the core's; null: the core's only.
    SaveData::SaveDataManager::IDelegate* saveDataDelegate = nullptr;
    std::string appVersion = "0.0.1.0";
    std::string bundleId = "com.squad.game";
    // Analytics on (the settings asset may still switch them off) or off (--no-analytics).
    bool analyticsEnabled = true;
    // Replaces the settings asset's endpoint when set.
    std::optional<std::string> analyticsEndpoint;
    // The device's vibration; empty: the desktop's.
    std::function<std::unique_ptr<HapticsBase>()> makeHaptics;
    // The wall clock in milliseconds since 1970; empty: the system clock.
    std::function<int64_t()> nowMs;
};

} // namespace MWCore
