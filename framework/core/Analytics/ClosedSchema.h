#pragma once
// A record that is sent as soon as it is added (AnalyticsAccess::AddEvent).

#include "framework/core/Analytics/BaseSchema.h"

#include <string>

namespace MWAnalytics::Analytics
{

class ClosedSchema : public BaseSchema
{
public:
    explicit ClosedSchema(std::string eventName) : BaseSchema(std::move(eventName)) {}
};

} // namespace MWAnalytics::Analytics
