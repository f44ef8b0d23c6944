#pragma once
// How Mallow reaches the core services: each access object, or null with an error logged the
// first time an operation finds the services missing (before the core's start-up or after
// shutdown); a world reset forgets which operations have been reported.

#include "framework/core/Atrium/CoreAccess.h"

#include <string_view>

namespace MWCore
{
class AnalyticsAccess;
class AudioAccess;
class HapticsAccess;
class ProgressManagerAccess;
} // namespace MWCore

class MallowCore
{
public:
    MallowCore() = delete;

    static MWCore::CoreAccess* Core(std::string_view operation);
    static MWCore::ProgressManagerAccess* Progress(std::string_view operation);
    static MWCore::HapticsAccess* Haptics(std::string_view operation);
    static MWCore::AudioAccess* Audio(std::string_view operation);
    static MWCore::AnalyticsAccess* Analytics(std::string_view operation);

    // Logs, once per operation until the next world reset, that the service is missing.
    static void ReportMissing(std::string_view operation, std::string_view service);
};
