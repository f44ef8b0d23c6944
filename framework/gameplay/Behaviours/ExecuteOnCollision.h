#pragma once
// Runs authored calls on the physics contacts of its object: m_onEnterEvents when a contact
// starts, m_onStayEvents on every physics step while it lasts, m_onExitEvents when it ends.

#include "framework/gameplay/Behaviours/CollisionEvent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

class ExecuteOnCollision : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    CollisionEvent& OnEnterEvents() { return m_onEnterEvents; }
    CollisionEvent& OnExitEvents() { return m_onExitEvents; }
    CollisionEvent& OnStayEvents() { return m_onStayEvents; }

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    CollisionEvent m_onEnterEvents;
    CollisionEvent m_onExitEvents;
    CollisionEvent m_onStayEvents;
};

} // namespace MWGameplay
