/*
 * One analytics event stays open for the life of the component: Start opens it and keeps its key,
 * a click only sets a flag, and OnDestroy fills in the parameters and closes it. The reward and
 * the place are read only at that end, so they may be set at any time before it.
 */
#include "framework/gameplay/Upgrades/InGameRVOfferedAnalyticsButton.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/GenericEvent.h"
#include "framework/core/Atrium/Atrium.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace MWGameplay
{
namespace
{
using MWAnalytics::Analytics::GenericEvent;

void NameRVOfferedEvent(GenericEvent& event)
{
    event.SetEventName(std::string(InGameRVOfferedAnalyticsButton::EVENT_NAME));
    // A join key that is already present is kept; the name is written again each time.
    if (event.JoinKey().empty())
        event.SetUniqueKeyForJoin(std::string(InGameRVOfferedAnalyticsButton::EVENT_NAME));
}
} // namespace

void InGameRVOfferedAnalyticsButton::Awake()
{
    if (Engine::Button* button = GetGameObject()->GetComponent<Engine::Button>())
        button->onClick.Subscribe(this, &InGameRVOfferedAnalyticsButton::OnButtonClicked);
}

void InGameRVOfferedAnalyticsButton::Start()
{
    MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics();
    if (!analytics)
        return;
    GenericEvent event;
    NameRVOfferedEvent(event);
    m_evKey = analytics->AddEventWithKey(std::move(event));
}

void InGameRVOfferedAnalyticsButton::OnDestroy()
{
    if (Engine::Button* button = GetGameObject()->GetComponent<Engine::Button>())
        button->onClick.Unsubscribe(this, &InGameRVOfferedAnalyticsButton::OnButtonClicked);
    MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics();
    // The key is still -1 when Start has not run or found no analytics, and then there is no
    // record to close.
    if (m_evKey < 0 || !analytics)
        return;
    if (GenericEvent* event = analytics->GetOrJoinEventWithKey<GenericEvent>(m_evKey))
    {
        NameRVOfferedEvent(*event);
        event->SetStringParam(0, m_offerReward);
        event->SetStringParam(1, m_adLocation);
        event->SetBoolParam(0, m_accepted);
        analytics->CloseEventWithKey<GenericEvent>(m_evKey);
    }
    // With the key back at -1, a repeated call would stop at the check above.
    m_evKey = -1;
}

} // namespace MWGameplay
