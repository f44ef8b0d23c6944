#pragma once
// A destination of analytics records. The manager hands every record to each provider in its
// order, each inside its own failure guard.

#include "framework/core/Analytics/BaseSchema.h"

#include <cstdint>

namespace MWAnalytics::Analytics
{

class IAnalyticsProvider
{
public:
    virtual ~IAnalyticsProvider() = default;

    // Lower runs first.
    virtual int32_t Order() const = 0;
    virtual void SendEvent(const BaseSchema& event) = 0;
    // The flush of a pause: what is waiting goes unless the application is suspending.
    virtual void Flush() = 0;
    // What is waiting goes, suspending or not.
    virtual void FlushSession() = 0;
    // Between OnSuspend(true) and OnSuspend(false) records wait for the next flush.
    virtual void OnSuspend(bool suspending) = 0;
};

} // namespace MWAnalytics::Analytics
