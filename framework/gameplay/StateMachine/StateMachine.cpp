#include "framework/gameplay/StateMachine/StateMachine.h"

#include "platform/core/Log.h"
#include "platform/scene/Time.h"

#include <string>

namespace MWGameplay
{

StateMachine::StateMachine(int32_t nStates, bool debug) : m_debug(debug)
{
    if (nStates < 0)
    {
        Engine::Log::Error("StateMachine: the state count must not be negative (got " +
                           std::to_string(nStates) + "); the machine has no states");
        nStates = 0;
    }
    const auto count = static_cast<size_t>(nStates);
    m_onEnterFunc.resize(count);
    m_onExitFunc.resize(count);
    m_onUpdateFunc.resize(count);
    m_onFixedUpdateFunc.resize(count);
}

bool StateMachine::RegisterState(int32_t state, Function onEnter, Function onUpdate, Function onExit,
                                 Function onFixedUpdate)
{
    if (!InRange(state))
    {
        RefuseState("RegisterState", state);
        return false;
    }
    const auto slot = static_cast<size_t>(state);
    m_onEnterFunc[slot] = onEnter;
    m_onUpdateFunc[slot] = onUpdate;
    m_onExitFunc[slot] = onExit;
    m_onFixedUpdateFunc[slot] = onFixedUpdate;
    return true;
}

bool StateMachine::RegisterState(int32_t state, IState& stateInterface)
{
    return RegisterState(state, Function::Bind<&IState::OnEnter>(&stateInterface),
                         Function::Bind<&IState::OnUpdate>(&stateInterface),
                         Function::Bind<&IState::OnExit>(&stateInterface),
                         Function::Bind<&IState::OnFixedUpdate>(&stateInterface));
}

bool StateMachine::SetState(int32_t state)
{
    // Checked here rather than on entering, so that a bad request never reaches Update: there
    // it would already have run the current state's exit handler.
    if (!InRange(state))
    {
        RefuseState("SetState", state);
        return false;
    }
    if (m_debug)
        Engine::Log::Message("SET From " + std::to_string(m_currentState) + " to " + std::to_string(state));
    m_NextState = state;
    return true;
}

void StateMachine::Update()
{
    m_time += Engine::Time::DeltaTime();
    if (m_currentState != m_NextState)
        Transition();
    if (m_currentState >= 0)
        Execute(m_onUpdateFunc[static_cast<size_t>(m_currentState)]);
}

void StateMachine::FixedUpdate()
{
    if (m_currentState < 0)
        return;
    m_timeFixed += Engine::Time::FixedDeltaTime();
    Execute(m_onFixedUpdateFunc[static_cast<size_t>(m_currentState)]);
}

void StateMachine::Transition()
{
    // The target is taken before the exit handler runs, so that a request made by that handler
    // waits for the next Update like a request made by any other handler.
    const int32_t next = m_NextState;
    if (m_currentState >= 0)
        Execute(m_onExitFunc[static_cast<size_t>(m_currentState)]);
    if (m_debug)
        Engine::Log::Message("From " + std::to_string(m_currentState) + " to " + std::to_string(next));
    m_lastState = m_currentState;
    m_currentState = next;
    Execute(m_onEnterFunc[static_cast<size_t>(next)]);
    // After the enter handler, which may still read the time spent in the previous state.
    m_time = 0.0f;
    m_timeFixed = 0.0f;
}

bool StateMachine::InRange(int32_t state) const
{
    return state >= 0 && static_cast<size_t>(state) < m_onEnterFunc.size();
}

void StateMachine::RefuseState(const char* operation, int32_t state) const
{
    Engine::Log::Error(std::string("StateMachine: ") + operation + " refused state " + std::to_string(state) +
                       ", which is outside [0, " + std::to_string(m_onEnterFunc.size()) +
                       "); the machine is unchanged");
}

} // namespace MWGameplay
