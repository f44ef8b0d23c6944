#pragma once
// What ExecuteOnCollision raises for one contact phase. Authored calls take engine objects, not
// records, so the designer-bound part passes the record's other collider (a method that takes
// a GameObject or one of its components gets that instead, see EventBindings); code that needs
// the whole record (contacts, relative velocity) listens on Listeners().

#include "platform/assets/EventBindings.h"
#include "platform/events/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

#include <string_view>

namespace Engine
{
class Fields;
}

namespace MWGameplay
{

class CollisionEvent
{
public:
    void ReflectAs(Engine::Fields& fields, std::string_view name) { m_bindings.ReflectAs(fields, name); }

    // The authored calls first, then the code listeners.
    void Invoke(const Engine::Collision& collision);

    const Engine::EventBindings<Engine::Collider*>& Bindings() const { return m_bindings; }
    Engine::Event<const Engine::Collision&>& Listeners() { return m_listeners; }

private:
    Engine::EventBindings<Engine::Collider*> m_bindings;
    Engine::Event<const Engine::Collision&> m_listeners;
};

} // namespace MWGameplay
