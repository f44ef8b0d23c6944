#pragma once
// The mark a pool leaves on each object it keeps: whether the object is waiting in a pool right
// now. A pool reads it to tell a second return of the same object at once, without searching its
// queue, and to ignore it. The mark is run-time state only: a copy of a pooled object starts
// unmarked (in use).

#include "platform/scene/Component.h"

namespace MWGameplay
{

class PoolElement final : public Engine::Component
{
public:
    bool IsIdle() const { return m_idle; }
    void SetIdle(bool idle) { m_idle = idle; }

private:
    bool m_idle = false;
};

} // namespace MWGameplay
