#pragma once
// Local push notifications: reminders scheduled when the player leaves and cancelled when they
// come back. The desktop has no notification centre to schedule on, so this one keeps the
// schedule in memory only: it knows whether a reminder would be pending.

namespace MWCore
{

class LocalPushNotificationManager
{
public:
    virtual ~LocalPushNotificationManager() = default;

    // true: the application is leaving (schedule); false: it is back (cancel).
    virtual void OnApplicationPause(bool pause) { m_reminderPending = pause; }
    bool IsReminderPending() const { return m_reminderPending; }

private:
    bool m_reminderPending = false;
};

} // namespace MWCore
