#pragma once
// Runs authored calls when a 2D trigger overlap of its object starts, passing the other 2D
// collider. The engine simulates 3D physics only, so nothing calls OnTriggerEnter2D by itself:
// it is public for whatever reports 2D overlaps (a 2D contact source, a test, an authored call).

#include "platform/assets/EventBindings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

class ExecuteOnTrigger2D : public Engine::Behaviour
{
public:
    // The other side of a 2D overlap: whichever component stands for its collider.
    using Collider2DEvent = Engine::EventBindings<Engine::Component*>;

    void Reflect(Engine::Fields& fields) override;

    // The start of an overlap with `other`.
    void OnTriggerEnter2D(Engine::Component* other);

    const Collider2DEvent& Events() const { return m_events; }

private:
    Collider2DEvent m_events;
};

} // namespace MWGameplay
