#pragma once
// A small finite-state machine addressed by the integer values of its owner's state enumeration.
// Every state has four optional handlers: enter, per-frame, exit and physics step. SetState only
// records a request; the owner's next Update carries it out, so at most one transition happens
// per Update and of several requests in between only the last counts. Requesting the state that
// is already current does nothing: no exit, no enter, and its time keeps running.
//
// Typical owner (Function is StateMachine::Function):
//     StateMachine m_stateMachine{PlayerState::COUNT};
//     m_stateMachine.RegisterState(PlayerState::IDLE, Function::Bind<&Player::OnEnter_IDLE>(this),
//                                  Function::Bind<&Player::OnUpdate_IDLE>(this), nullptr);
//     m_stateMachine.SetState(PlayerState::IDLE);
//     and m_stateMachine.Update() from the owner's Update.

#include "framework/gameplay/StateMachine/IState.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace MWGameplay
{

template <typename E>
concept StateEnum = std::is_enum_v<E>;

class StateMachine
{
public:
    // A handler without arguments or result, bound to one object that it does not own. It is two
    // words and never allocates, so running one costs one indirect call.
    class Function
    {
    public:
        using Invoker = void (*)(void* context);

        // Initialised in the constructors, not by member initialisers, so that the enclosing
        // class can use Function{} as a default argument.
        constexpr Function() : m_invoker(nullptr), m_context(nullptr) {}
        constexpr Function(std::nullptr_t) : Function() {}
        // A null invoker makes an empty handler, whatever the context.
        constexpr Function(Invoker invoker, void* context)
            : m_invoker(invoker), m_context(invoker != nullptr ? context : nullptr)
        {
        }

        // Calls Method (a member of T taking no arguments) on object; empty when object is null.
        template <auto Method, typename T> static Function Bind(T* object)
        {
            static_assert(std::is_invocable_v<decltype(Method), T&>,
                          "Method must be a member function of T that takes no arguments");
            if (object == nullptr)
                return {};
            return Function(&CallMember<Method, T>, Erase(object));
        }

        // Calls callable(); the callable is held by reference and must outlive the handler.
        template <typename C> static Function Of(C& callable)
        {
            static_assert(std::is_invocable_v<C&>, "the callable must take no arguments");
            return Function(&CallObject<C>, Erase(std::addressof(callable)));
        }

        bool IsEmpty() const { return m_invoker == nullptr; }
        explicit operator bool() const { return m_invoker != nullptr; }
        // Does nothing when empty.
        void operator()() const
        {
            if (m_invoker != nullptr)
                m_invoker(m_context);
        }

    private:
        template <typename T> static void* Erase(T* object)
        {
            return const_cast<void*>(static_cast<const void*>(object));
        }
        template <auto Method, typename T> static void CallMember(void* context)
        {
            std::invoke(Method, *static_cast<T*>(context));
        }
        template <typename C> static void CallObject(void* context) { (*static_cast<C*>(context))(); }

        Invoker m_invoker;
        void* m_context;
    };

    // The value of GetState() and GetLastState() while there is no such state.
    static constexpr int32_t NO_STATE = -1;

    // From the owner's COUNT member: one slot per state, debug logging off.
    template <StateEnum E>
    explicit StateMachine(E nStates) : StateMachine(static_cast<int32_t>(nStates), false)
    {
    }
    // A negative count is refused with an error and makes a machine without states.
    explicit StateMachine(int32_t nStates, bool debug = false);

    // The handlers refer back to the owner, so a copy would run another object's methods.
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Stores the four handlers (each may be empty) in the state's slot, replacing what was there.
    // A state outside [0, count) is refused with an error and nothing is stored; returns whether
    // the handlers were stored.
    bool RegisterState(int32_t state, Function onEnter, Function onUpdate = {}, Function onExit = {},
                       Function onFixedUpdate = {});
    // The same with the interface's four operations as the handlers; the interface must outlive
    // the machine.
    bool RegisterState(int32_t state, IState& stateInterface);

    template <StateEnum E>
    bool RegisterState(E state, Function onEnter, Function onUpdate = {}, Function onExit = {},
                       Function onFixedUpdate = {})
    {
        return RegisterState(static_cast<int32_t>(state), onEnter, onUpdate, onExit, onFixedUpdate);
    }
    template <StateEnum E> bool RegisterState(E state, IState& stateInterface)
    {
        return RegisterState(static_cast<int32_t>(state), stateInterface);
    }

    // Records the state to enter at the next Update; no handler runs here. A state outside
    // [0, count) is refused with an error and the machine stays as it was; returns whether the
    // request was recorded.
    bool SetState(int32_t state);
    template <StateEnum E> bool SetState(E state) { return SetState(static_cast<int32_t>(state)); }

    bool IsState(int32_t state) const { return m_currentState == state; }
    template <StateEnum E> bool IsState(E state) const { return IsState(static_cast<int32_t>(state)); }

    int32_t GetState() const { return m_currentState; }
    int32_t GetLastState() const { return m_lastState; }
    // Seconds in the current state: summed over Update calls, and over FixedUpdate calls.
    float GetStateTime() const { return m_time; }
    float GetStateTimeFixed() const { return m_timeFixed; }

    // Once per frame: adds the frame's delta time, carries out a pending request, then runs the
    // current state's per-frame handler. Runs nothing while no state was ever requested.
    void Update();
    // Once per physics step: adds the step length and runs the current state's physics-step
    // handler. Never changes state.
    void FixedUpdate();

    static void Execute(Function f) { f(); }

private:
    bool InRange(int32_t state) const;
    void RefuseState(const char* operation, int32_t state) const;
    void Transition();

    int32_t m_currentState = NO_STATE;
    int32_t m_NextState = NO_STATE;
    int32_t m_lastState = NO_STATE;
    bool m_debug = false;
    std::vector<Function> m_onEnterFunc;
    std::vector<Function> m_onExitFunc;
    std::vector<Function> m_onUpdateFunc;
    std::vector<Function> m_onFixedUpdateFunc;
    float m_time = 0.0f;
    float m_timeFixed = 0.0f;
};

} // namespace MWGameplay
