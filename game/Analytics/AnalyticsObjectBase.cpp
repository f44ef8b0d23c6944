/*
 * Keeps an analytics record by its key and not by pointer: the constructor obtains the key, each
 * setter looks the record up again through GetGenericEvent(), and Close() gives the key up. The
 * analytics access is fetched anew on every call, so each method does nothing when there is none.
 */
#include "game/Analytics/AnalyticsObjectBase.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Atrium/Atrium.h"

#include <utility>

using MWAnalytics::Analytics::GenericEvent;

AnalyticsObjectBase::AnalyticsObjectBase(std::string eventName) : m_eventName(std::move(eventName))
{
    if (MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics())
        m_key = analytics->AddEventWithKey(GenericEvent(m_eventName));
}

GenericEvent* AnalyticsObjectBase::GetGenericEvent()
{
    MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics();
    if (!analytics || m_key < 0)
        return nullptr;
    GenericEvent* event = analytics->GetOrJoinEventWithKey<GenericEvent>(m_key);
    if (event)
        event->SetEventName(m_eventName);
    return event;
}

void AnalyticsObjectBase::AddBoolParam(int32_t index, bool value)
{
    if (GenericEvent* event = GetGenericEvent())
        event->SetBoolParam(index, value);
}

void AnalyticsObjectBase::AddIntParam(int32_t index, int32_t value)
{
    if (GenericEvent* event = GetGenericEvent())
        event->SetIntParam(index, value);
}

void AnalyticsObjectBase::AddStringParam(int32_t index, std::string value)
{
    if (GenericEvent* event = GetGenericEvent())
        event->SetStringParam(index, std::move(value));
}

void AnalyticsObjectBase::Close()
{
    MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics();
    if (analytics && m_key >= 0)
        analytics->CloseEventWithKey<GenericEvent>(m_key);
    // Dropped even when analytics has gone, so a second Close() sends nothing and later setters
    // find no record.
    m_key = -1;
}
