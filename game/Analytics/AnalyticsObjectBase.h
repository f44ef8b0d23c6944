#pragma once
// A generic analytics record opened under a key of its own when the object is made; its
// parameters are set through the object and Close() sends it. Once closed, the object sets
// nothing more (it would otherwise open a fresh record under the old key that nobody closes).

#include "framework/core/Analytics/GenericEvent.h"

#include <cstdint>
#include <string>

class AnalyticsObjectBase
{
public:
    explicit AnalyticsObjectBase(std::string eventName);
    virtual ~AnalyticsObjectBase() = default;

    // The open record (named again, in case it had to be opened afresh); null once closed or
    // without analytics.
    MWAnalytics::Analytics::GenericEvent* GetGenericEvent();
    void AddBoolParam(int32_t index, bool value);
    void AddIntParam(int32_t index, int32_t value);
    void AddStringParam(int32_t index, std::string value);
    // Sends the record.
    void Close();

    const std::string& EventName() const { return m_eventName; }
    // -1 once closed, or when there was no analytics to open it with.
    int32_t Key() const { return m_key; }

protected:
    std::string m_eventName;
    int32_t m_key = -1;
};
