/*
 * Converts each value to JSON and stores it under its key, with the ToJson overload for its type
 * deciding the form. The constructor has the common parameters filled in first, so they come
 * before the record's own.
 */
#include "framework/core/Analytics/BaseSchema.h"

#include "framework/core/Analytics/AnalyticsManager.h"

#include <cmath>
#include <utility>

namespace MWAnalytics::Analytics
{

namespace
{
// The common parameters and a record's own, in one allocation for nearly every record.
constexpr size_t USUAL_PARAMETER_COUNT = 16;
} // namespace

BaseSchema::BaseSchema(std::string eventName) : m_eventName(std::move(eventName))
{
    m_dataDict.Reserve(USUAL_PARAMETER_COUNT);
    // The record starts empty when no manager is active.
    if (const AnalyticsManager* manager = AnalyticsManager::Active())
        manager->FillCommonParameters(*this);
}

BaseSchema::~BaseSchema() = default;

MWCore::Utils::JsonValue BaseSchema::ToJson(int64_t value)
{
    // Readers that hold numbers as doubles lose integers past 2^53: as a number, 9007199254740993
    // would come back as 9007199254740992.
    return MWCore::Utils::JsonValue(std::to_string(value));
}

MWCore::Utils::JsonValue BaseSchema::ToJson(float value)
{
    return MWCore::Utils::JsonValue(std::isfinite(value) ? value : 0.0f);
}

void BaseSchema::SetValue(std::string_view key, bool value)
{
    m_dataDict.Set(key, ToJson(value));
}

void BaseSchema::SetValue(std::string_view key, int32_t value)
{
    m_dataDict.Set(key, ToJson(value));
}

void BaseSchema::SetValue(std::string_view key, int64_t value)
{
    m_dataDict.Set(key, ToJson(value));
}

void BaseSchema::SetValue(std::string_view key, float value)
{
    m_dataDict.Set(key, ToJson(value));
}

void BaseSchema::SetValue(std::string_view key, std::string value)
{
    m_dataDict.Set(key, ToJson(std::move(value)));
}

} // namespace MWAnalytics::Analytics
