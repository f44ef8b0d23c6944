#pragma once
// How analytics behaves on this install: where records are uploaded, whether analytics runs at
// all, how many records wait at most, and how long one upload may take. Authored as the settings
// asset "AnalyticsSettings" (Resources/AnalyticsSettings.asset.json):
//   { "type": "AnalyticsSettings", "fields": { "endpoint": "", "enabled": true,
//     "queueLimit": 10000, "requestTimeoutMs": 15000 } }
// An empty endpoint uploads nothing: records stay queued until one is set. Records carry install
// IDs, so only https is accepted, and plain http only to this machine (127.0.0.1, ::1, localhost).

#include "platform/assets/SettingsAsset.h"
#include "platform/scene/Fields.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

struct AnalyticsSettings
{
    static constexpr int32_t DEFAULT_QUEUE_LIMIT = 10000;
    static constexpr int32_t DEFAULT_REQUEST_TIMEOUT_MS = 15000;
    static constexpr std::string_view RESOURCE_PATH = "AnalyticsSettings";

    std::string endpoint;
    bool enabled = true;
    // Records kept at most; past it the oldest are dropped (and counted).
    int32_t queueLimit = DEFAULT_QUEUE_LIMIT;
    // The whole upload, connection included.
    int32_t requestTimeoutMs = DEFAULT_REQUEST_TIMEOUT_MS;

    void Reflect(Engine::Fields& fields);
    // Limits below 1 are replaced by the defaults.
    AnalyticsSettings Sanitised() const;
};

// The settings as an authored asset.
class AnalyticsSettingsAsset : public Engine::SettingsAsset
{
public:
    void Reflect(Engine::Fields& fields) override;

    const AnalyticsSettings& Settings() const { return m_settings; }

    // The authored settings at RESOURCE_PATH, or the defaults (with the reason logged) when the
    // asset cannot be loaded.
    static AnalyticsSettings LoadOrDefault();

private:
    AnalyticsSettings m_settings;
};

} // namespace MWAnalytics::Analytics
