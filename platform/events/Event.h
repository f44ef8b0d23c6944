#pragma once
// Event<Args...>: an ordered list of Delegate<Args...> listeners.
//
// - Subscribe (+=) appends; the same delegate subscribed twice is called twice. An empty
//   delegate is ignored.
// - Unsubscribe (-=) removes the most recently added entry equal to the argument, one entry
//   only; an argument that matches nothing leaves the list unchanged.
// - Send calls the list as it was when the send began, in subscription order. A listener that
//   subscribes, unsubscribes or clears during a send changes the next send, not this one: a
//   listener removed during a send is still called later in that same send, and one added is
//   not. A listener may send the same event again (the inner send sees the changes made so
//   far) and may even destroy the event; the running send finishes its own list.
// - A listener that throws stops the send: later listeners are not called and the exception
//   reaches the sender. The list itself is unchanged by that.
//
// Lambdas that capture an object never compare equal to one another, so a listener that must
// unsubscribe binds a member function (Subscribe(this, &Listener::OnSomething)) or keeps the
// Delegate that Subscribe returns.
//
// The list is copy-on-write: a send holds a reference to the current list, and a change while
// any send holds it builds a new one. A send with no change allocates nothing.
//
// Main thread only: neither subscription nor sending is synchronised.

#include "platform/events/Delegate.h"
#include "platform/events/EventRegistry.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

template <class... Args> class Event
{
public:
    using DelegateType = Delegate<Args...>;

    Event() = default;
    // EventScope::STATIC registers the event with EventRegistry, so that ClearAll empties it.
    explicit Event(EventScope scope) : m_scope(scope)
    {
        if (m_scope == EventScope::STATIC)
            EventRegistry::Register(this, &ClearRegistered);
    }
    ~Event()
    {
        if (m_scope == EventScope::STATIC)
            EventRegistry::Unregister(this);
    }

    // The registry keeps the event's address, and listeners bound to an event's owner expect
    // it to stay put: no copies, no moves.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns the delegate as subscribed, which is what unsubscribes a lambda listener.
    DelegateType Subscribe(DelegateType listener)
    {
        if (listener)
            WritableList().push_back(listener);
        return listener;
    }

    template <class Object, class Method> DelegateType Subscribe(Object* object, Method method)
    {
        return Subscribe(DelegateType(object, method));
    }

    // Returns whether an entry was removed.
    bool Unsubscribe(const DelegateType& listener)
    {
        if (!listener || !m_listeners)
            return false;
        const std::vector<DelegateType>& current = *m_listeners;
        const auto found = std::find(current.rbegin(), current.rend(), listener);
        if (found == current.rend())
            return false;
        const auto index = std::distance(found, current.rend()) - 1;

        // The caller's argument shares any lambda target being removed, so the erase releases
        // no captured state and runs no listener code.
        std::vector<DelegateType>& list = WritableList();
        list.erase(list.begin() + index);
        return true;
    }

    template <class Object, class Method> bool Unsubscribe(Object* object, Method method)
    {
        return Unsubscribe(DelegateType(object, method));
    }

    Event& operator+=(DelegateType listener)
    {
        Subscribe(std::move(listener));
        return *this;
    }
    Event& operator-=(const DelegateType& listener)
    {
        Unsubscribe(listener);
        return *this;
    }

    void Send(Args... args) const
    {
        if (!m_listeners)
            return;
        // Keeps this list alive and unchanged for the whole send, whatever the listeners do
        // to the event (or to its owner).
        const std::shared_ptr<const std::vector<DelegateType>> snapshot = m_listeners;
        for (const DelegateType& listener : *snapshot)
            listener(args...);
    }

    void Clear()
    {
        // Detached first, so that listeners' captured state is released after the event is
        // already empty.
        std::shared_ptr<std::vector<DelegateType>> dropped = std::move(m_listeners);
    }

    size_t Count() const { return m_listeners ? m_listeners->size() : 0; }
    bool IsEmpty() const { return Count() == 0; }
    bool Contains(const DelegateType& listener) const
    {
        return listener && m_listeners &&
               std::find(m_listeners->begin(), m_listeners->end(), listener) != m_listeners->end();
    }

    EventScope Scope() const { return m_scope; }

private:
    // The list to change: the current one when nobody else holds it, otherwise a fresh copy
    // that replaces it (running sends keep the one they hold).
    std::vector<DelegateType>& WritableList()
    {
        if (!m_listeners)
            m_listeners = std::make_shared<std::vector<DelegateType>>();
        else if (m_listeners.use_count() > 1)
            m_listeners = std::make_shared<std::vector<DelegateType>>(*m_listeners);
        return *m_listeners;
    }

    static void ClearRegistered(void* event) { static_cast<Event*>(event)->Clear(); }

    std::shared_ptr<std::vector<DelegateType>> m_listeners;
    EventScope m_scope = EventScope::LOCAL;
};

} // namespace Engine
