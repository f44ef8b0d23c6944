/*
 * Binds the analytics settings to their authored field names, corrects unusable limits and loads
 * the settings asset, falling back to default settings when that fails.
 */
#include "framework/core/Analytics/AnalyticsSettings.h"

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

namespace MWAnalytics::Analytics
{

void AnalyticsSettings::Reflect(Engine::Fields& fields)
{
    fields.Field("endpoint", endpoint);
    fields.Field("enabled", enabled);
    fields.Field("queueLimit", queueLimit);
    fields.Field("requestTimeoutMs", requestTimeoutMs);
}

AnalyticsSettings AnalyticsSettings::Sanitised() const
{
    AnalyticsSettings copy = *this;
    // Values below 1 become the default rather than 1; the endpoint is not checked here.
    if (copy.queueLimit < 1)
        copy.queueLimit = DEFAULT_QUEUE_LIMIT;
    if (copy.requestTimeoutMs < 1)
        copy.requestTimeoutMs = DEFAULT_REQUEST_TIMEOUT_MS;
    return copy;
}

void AnalyticsSettingsAsset::Reflect(Engine::Fields& fields)
{
    SettingsAsset::Reflect(fields);
    // Uses the same field set as the base, so the settings sit beside the base's fields, not
    // nested.
    m_settings.Reflect(fields);
}

AnalyticsSettings AnalyticsSettingsAsset::LoadOrDefault()
{
    Engine::SettingsAsset* loaded = nullptr;
    const Engine::LoadResult result =
        Engine::Resources::TryLoadSettings(AnalyticsSettings::RESOURCE_PATH, loaded);
    // The cast gives null for a failed load or a foreign asset type; the warning below tells them
    // apart by result.
    if (const auto* asset = dynamic_cast<const AnalyticsSettingsAsset*>(loaded); result && asset)
        return asset->Settings().Sanitised();
    Engine::Log::Warning("Analytics: the settings asset did not load (" +
                         (result ? std::string("another type of asset") : result.Error()) +
                         "); the defaults apply: nothing is uploaded");
    return AnalyticsSettings();
}

} // namespace MWAnalytics::Analytics
