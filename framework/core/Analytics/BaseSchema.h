#pragma once
// An analytics record: an event name and its parameters, a string-keyed map of JSON values in
// the order they were first set. A record made while an analytics manager exists carries the common
// parameters from its creation on (time made, timezone offset, the two session IDs, the version
// text, the bundle ID and the install's vendor ID); see AnalyticsManager::FillCommonParameters.

#include "framework/core/Analytics/ParameterDictionary.h"
#include "framework/core/Analytics/SchemaParameters.h"
#include "framework/core/Json/JsonValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace MWAnalytics::Analytics
{

class BaseSchema
{
public:
    explicit BaseSchema(std::string eventName);
    virtual ~BaseSchema();
    BaseSchema(const BaseSchema&) = default;
    BaseSchema(BaseSchema&&) noexcept = default;
    BaseSchema& operator=(const BaseSchema&) = default;
    BaseSchema& operator=(BaseSchema&&) noexcept = default;

    const std::string& EventName() const { return m_eventName; }
    const ParameterDictionary& DataDict() const { return m_dataDict; }

    template <typename TKind> void SetParameter(typename TKind::ValueType value)
    {
        m_dataDict.SetWithConstantKey(TKind::KEY, ToJson(std::move(value)));
    }

    // Values by kind. A 64-bit integer is kept as its decimal text. A float that the JSON text
    // cannot carry (NaN, infinities) is kept as 0, so that the record stays readable.
    void SetValue(std::string_view key, bool value);
    void SetValue(std::string_view key, int32_t value);
    void SetValue(std::string_view key, int64_t value);
    void SetValue(std::string_view key, float value);
    void SetValue(std::string_view key, std::string value);
    void SetValue(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }
    void SetValue(std::string_view key, const char* value) { SetValue(key, std::string(value)); }
    const MWCore::Utils::JsonValue* FindValue(std::string_view key) const { return m_dataDict.Find(key); }

    // The JSON value a parameter of each type is kept as.
    static MWCore::Utils::JsonValue ToJson(bool value) { return MWCore::Utils::JsonValue(value); }
    static MWCore::Utils::JsonValue ToJson(int32_t value) { return MWCore::Utils::JsonValue(value); }
    static MWCore::Utils::JsonValue ToJson(int64_t value);
    static MWCore::Utils::JsonValue ToJson(float value);
    static MWCore::Utils::JsonValue ToJson(std::string value)
    {
        return MWCore::Utils::JsonValue(std::move(value));
    }

protected:
    void SetEventNameValue(std::string eventName) { m_eventName = std::move(eventName); }

    std::string m_eventName;
    ParameterDictionary m_dataDict;
};

} // namespace MWAnalytics::Analytics
