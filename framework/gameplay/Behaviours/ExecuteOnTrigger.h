#pragma once
// Runs authored calls on the trigger overlaps of its object, passing the other collider:
// m_onEnterEvents when an overlap starts, m_onStayEvents on every physics step while it lasts,
// m_onExitEvents when it ends.

#include "platform/assets/EventBindings.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

class ExecuteOnTrigger : public Engine::Behaviour
{
public:
    using ColliderEvent = Engine::EventBindings<Engine::Collider*>;

    void Reflect(Engine::Fields& fields) override;

    const ColliderEvent& OnEnterEvents() const { return m_onEnterEvents; }
    const ColliderEvent& OnExitEvents() const { return m_onExitEvents; }
    const ColliderEvent& OnStayEvents() const { return m_onStayEvents; }

protected:
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

private:
    ColliderEvent m_onEnterEvents;
    ColliderEvent m_onExitEvents;
    ColliderEvent m_onStayEvents;
};

} // namespace MWGameplay
