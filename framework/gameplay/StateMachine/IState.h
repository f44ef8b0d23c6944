#pragma once
// One object that carries all four handlers of a state, for owners that prefer a class per
// state to a set of methods. StateMachine::RegisterState binds each operation to its slot.

namespace MWGameplay
{

class IState
{
public:
    virtual ~IState() = default;

    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnExit() = 0;
};

} // namespace MWGameplay
