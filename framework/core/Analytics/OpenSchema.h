#pragma once
// A record that stays open in the analytics manager, collecting values, until it is closed (by
// key, or at the flush of a pause), when it is sent. An open record may carry a join key, sent
// as "event_join_id" so that the receiving side can join the instances of one event.

#include "framework/core/Analytics/BaseSchema.h"

#include <string>

namespace MWAnalytics::Analytics
{

class OpenSchema : public BaseSchema
{
public:
    explicit OpenSchema(std::string eventName) : BaseSchema(std::move(eventName)) {}

    // Set by the manager when the record is opened.
    void MarkAsNewInstance() { m_isNewInstance = true; }
    bool IsNewInstance() const { return m_isNewInstance; }

    bool RequiresJoinKey() const { return !m_joinKey.empty(); }
    const std::string& JoinKey() const { return m_joinKey; }

    // Writes values the record keeps in fields of its own into its parameters; the manager
    // calls it just before the record is sent.
    virtual void UpdateParameters() {}

protected:
    void SetJoinKey(std::string joinKey) { m_joinKey = std::move(joinKey); }

private:
    std::string m_joinKey;
    bool m_isNewInstance = false;
};

} // namespace MWAnalytics::Analytics
