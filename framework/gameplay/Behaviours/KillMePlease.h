#pragma once
// Removes its object m_killTime seconds of game time after the object is created (m_onAwake)
// or first updated. The deadline is kept as a game-time stamp and checked each update, so a
// pause of the object (deactivation) delays the removal instead of losing it. A time of 0 or
// less removes the object at the end of the frame in which the countdown began.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace MWGameplay
{

class KillMePlease : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    bool OnAwake() const { return m_onAwake; }
    void SetOnAwake(bool onAwake) { m_onAwake = onAwake; }
    float KillTime() const { return m_killTime; }
    void SetKillTime(float seconds) { m_killTime = seconds; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Schedule();

    bool m_onAwake = true;
    float m_killTime = 0.0f;
    bool m_scheduled = false;
    double m_deadline = 0.0;
};

} // namespace MWGameplay
