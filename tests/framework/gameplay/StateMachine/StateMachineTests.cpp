/*
 * Drives a state machine with scripted requests and compares the order of handler calls, the state
 * times and the log messages with exact expectations. The transition rules run as a table: a Rig
 * binds one Probe per state to its machine, a script mixes SetState, Update and FixedUpdate, and
 * the shared call log is compared as one string. SetState only stores a request; the exit of the
 * old state and the enter and per-frame handlers of the new one run in the next Update. The
 * remaining tests use a component as owner for the time rules, the test world's log capture for
 * refusals and debug output, and IState objects in place of bound handlers.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/StateMachine/StateMachine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Time.h"

#include <gmock/gmock.h>

#include <array>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

using MWGameplay::IState;
using MWGameplay::StateMachine;
using Function = StateMachine::Function;

namespace
{

// The values run from 0 without gaps, so COUNT is the number of states, 4, and a state's value is
// also its index in the Rig's probe array. A new state must go before COUNT.
enum class TestState : int32_t
{
    IDLE,
    MOVE,
    ATTACK,
    DEAD,
    COUNT
};
constexpr int32_t COUNT = static_cast<int32_t>(TestState::COUNT);
constexpr int32_t NONE = StateMachine::NO_STATE;

using Log = std::vector<std::string>;

// The handlers of one state: each call is written to the shared log as "e1" (enter state 1),
// "u1", "x1" (exit) or "f1" (physics step), and a handler may request another state.
class Probe
{
public:
    Log* log = nullptr;
    StateMachine* machine = nullptr;
    int32_t state = 0;
    std::array<int32_t, 4> requests{NONE, NONE, NONE, NONE}; // per kind, by the order of KINDS

    // The position of a letter here is its index in requests: 'e' 0, 'u' 1, 'x' 2, 'f' 3. A letter
    // that is not in the string would give npos as an index, so callers must pass one of these
    // four.
    static constexpr char KINDS[] = "euxf";

    void Enter() { Called('e'); }
    void Update() { Called('u'); }
    void Exit() { Called('x'); }
    void Fixed() { Called('f'); }

private:
    void Called(char kind)
    {
        // The call is logged before the request is made, so the log would show a wrongly immediate
        // transition after the handler that asked for it. A char plus a string gives a string: 'e'
        // and state 1 make "e1".
        log->push_back(kind + std::to_string(state));
        // The request stays set after use, so the handler asks for the same target again each time
        // it runs.
        const int32_t request = requests[std::string_view(KINDS).find(kind)];
        if (request != NONE)
            machine->SetState(request);
    }
};

// A machine whose states all have the four handlers, except DEAD, which has only an enter
// handler, as the owners register it.
class Rig
{
public:
    // Gives the probes the addresses of this rig's own log and machine, and binds the handlers to
    // the probes' addresses. A copied or moved Rig would still point into the old one, so it has
    // to stay where it was built.
    Rig()
    {
        for (int32_t s = 0; s < COUNT; ++s)
        {
            Probe& p = m_probes[static_cast<size_t>(s)];
            p.log = &m_calls;
            p.machine = &m_machine;
            p.state = s;
            if (s == static_cast<int32_t>(TestState::DEAD))
                m_machine.RegisterState(s, Function::Bind<&Probe::Enter>(&p), nullptr, nullptr, nullptr);
            else
                m_machine.RegisterState(s, Function::Bind<&Probe::Enter>(&p),
                                        Function::Bind<&Probe::Update>(&p), Function::Bind<&Probe::Exit>(&p),
                                        Function::Bind<&Probe::Fixed>(&p));
        }
    }

    StateMachine& Machine() { return m_machine; }
    void Request(int32_t state, char kind, int32_t target)
    {
        // There is one slot for each state and handler kind, so a second request for the same pair
        // replaces the first.
        m_probes[static_cast<size_t>(state)].requests[std::string_view(Probe::KINDS).find(kind)] = target;
    }

    // Tokens: a number requests that state, "U" runs Update, "F" runs FixedUpdate. Both are
    // written to the log before the handlers they run.
    void Run(const std::string& script)
    {
        std::istringstream in(script);
        std::string token;
        while (in >> token)
        {
            // A token other than "U" and "F" goes to std::stoi, which throws on text that is no
            // number. The script "0 U 1" requests state 0, runs one Update, which enters it, and
            // leaves state 1 requested.
            if (token == "U" || token == "F")
            {
                m_calls.push_back(token);
                token == "U" ? m_machine.Update() : m_machine.FixedUpdate();
            }
            else
                m_machine.SetState(std::stoi(token));
        }
    }
    // The calls since the last time they were taken, space-separated.
    std::string TakeCalls()
    {
        std::string joined;
        for (const std::string& c : m_calls)
            joined += (joined.empty() ? "" : " ") + c;
        // Emptying the log lets a test discard the calls of its set-up and then compare just what
        // follows.
        m_calls.clear();
        return joined;
    }

private:
    Log m_calls;
    StateMachine m_machine{TestState::COUNT};
    std::array<Probe, COUNT> m_probes;
};

using StateMachineTest = Squad::Testing::TestWorld;

struct HandlerRequest
{
    int32_t state;
    char kind; // 'e', 'u', 'x' or 'f'
    int32_t target;
};

// One row of the table: the requests set on the handlers, the script to run, and the expected log,
// current state and last state afterwards.
struct RuleCase
{
    const char* rule;
    std::vector<HandlerRequest> requests;
    std::string script;
    std::string calls;
    int32_t state;
    int32_t lastState;
};

TEST_F(StateMachineTest, FollowsItsTransitionRules)
{
    // In "0 U 1 2 U" the first U enters state 0, then 2 replaces the waiting 1, so the second U
    // logs x0 e2 u2 and state 1 is never entered. In the last row f0 asks for 2 in both physics
    // steps, which replaces the waiting 1, yet state 0 stays current until the final U.
    const std::vector<RuleCase> cases = {
        {"nothing requested: Update and FixedUpdate run nothing", {}, "U F U", "U F U", NONE, NONE},
        {"the first transition runs no exit handler", {}, "0 U U", "U e0 u0 U u0", 0, NONE},
        {"enter, then per-frame, then exit on leaving", {}, "0 U 1 U", "U e0 u0 U x0 e1 u1", 1, 0},
        {"the last request before Update wins", {}, "0 U 1 2 U", "U e0 u0 U x0 e2 u2", 2, 0},
        {"requesting the current state is no transition", {}, "0 U 1 0 U", "U e0 u0 U u0", 0, NONE},
        {"a request in an enter handler waits for the next Update",
         {{1, 'e', 2}},
         "0 U 1 U U",
         "U e0 u0 U x0 e1 u1 U x1 e2 u2",
         2,
         1},
        {"a request in an exit handler waits for the next Update",
         {{0, 'x', 2}},
         "0 U 1 U U",
         "U e0 u0 U x0 e1 u1 U x1 e2 u2",
         2,
         1},
        {"a request in a per-frame handler waits for the next Update",
         {{0, 'u', 1}},
         "0 U U",
         "U e0 u0 U x0 e1 u1",
         1,
         0},
        {"an enter-only state runs nothing after entering", {}, "0 U 3 U U F", "U e0 u0 U x0 e3 U F", 3, 0},
        {"the physics step needs a current state", {}, "F 0 F U F", "F F U e0 u0 F f0", 0, NONE},
        {"the physics step never transitions",
         {{0, 'f', 2}},
         "0 U 1 F F U",
         "U e0 u0 F f0 F f0 U x0 e2 u2",
         2,
         0},
    };
    for (const RuleCase& c : cases)
    {
        SCOPED_TRACE(c.rule);
        // A fresh rig for each row keeps waiting requests and the last state of one row out of the
        // next.
        Rig rig;
        for (const HandlerRequest& r : c.requests)
            rig.Request(r.state, r.kind, r.target);
        rig.Run(c.script);
        EXPECT_EQ(rig.TakeCalls(), c.calls);
        EXPECT_EQ(rig.Machine().GetState(), c.state);
        EXPECT_EQ(rig.Machine().GetLastState(), c.lastState);
        EXPECT_TRUE(rig.Machine().IsState(c.state));
    }
}

// An owner as the game's units are: the machine is made with it and stepped from its Update and
// FixedUpdate. Its handlers note the state time they read.
class Walker : public Engine::Behaviour
{
public:
    StateMachine m_stateMachine{TestState::COUNT};
    // Pairs of handler name and the state time read inside that handler, in the order of the
    // calls.
    std::vector<std::pair<std::string, float>> m_seen;
    int m_moveFixedSteps = 0;

    void OnUpdate_IDLE() { Note("u0"); }
    void OnEnter_MOVE() { Note("e1"); }
    void OnUpdate_MOVE() { Note("u1"); }
    // Counts the steps so that the test can work out the expected fixed state time without
    // assuming how many physics steps fall into a frame.
    void OnFixedUpdate_MOVE() { ++m_moveFixedSteps; }

protected:
    void Awake() override
    {
        m_stateMachine.RegisterState(TestState::IDLE, nullptr, Function::Bind<&Walker::OnUpdate_IDLE>(this));
        m_stateMachine.RegisterState(TestState::MOVE, Function::Bind<&Walker::OnEnter_MOVE>(this),
                                     Function::Bind<&Walker::OnUpdate_MOVE>(this), nullptr,
                                     Function::Bind<&Walker::OnFixedUpdate_MOVE>(this));
    }
    void Update() override { m_stateMachine.Update(); }
    void FixedUpdate() override { m_stateMachine.FixedUpdate(); }

private:
    void Note(const char* handler) { m_seen.emplace_back(handler, m_stateMachine.GetStateTime()); }
};

TEST_F(StateMachineTest, StateTimesRunFromTheEndOfTheEnterHandler)
{
    auto* walker = Engine::GameObject::Create("walker")->AddComponent<Walker>();
    StateMachine& machine = walker->m_stateMachine;
    machine.SetState(TestState::IDLE);
    Frame(0.1); // IDLE entered
    Frame(0.1);
    const float second = Engine::Time::DeltaTime();
    machine.SetState(TestState::MOVE);
    machine.SetState(TestState::IDLE); // back to the current state: no re-entry
    Frame(0.1);
    const float third = Engine::Time::DeltaTime();
    // Has to be read before the next frame, because entering MOVE starts the fixed time again from
    // 0.
    const float idleFixed = machine.GetStateTimeFixed();
    machine.SetState(TestState::MOVE);
    Frame(0.1);
    const float fourth = Engine::Time::DeltaTime();
    // Would not be 0 if a physics step of the frame that entered MOVE had been counted for the new
    // state.
    EXPECT_EQ(machine.GetStateTimeFixed(), 0.0f);
    Frame(0.1);
    const float fifth = Engine::Time::DeltaTime();

    const std::vector<std::pair<std::string, float>> expected = {
        {"u0", 0.0f}, {"u0", second}, {"u0", second + third}, {"e1", second + third + fourth},
        {"u1", 0.0f}, {"u1", fifth},
    };
    // Stops the test on a wrong count, since the loop below indexes both lists with the expected
    // size.
    ASSERT_EQ(walker->m_seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(walker->m_seen[i].first, expected[i].first);
        EXPECT_NEAR(walker->m_seen[i].second, expected[i].second, 1e-5f);
    }
    EXPECT_GT(idleFixed, 0.0f); // the physics steps of IDLE counted until MOVE was entered
    EXPECT_GT(walker->m_moveFixedSteps, 0);
    // Ties the fixed state time to the number of MOVE's physics steps: each one adds one fixed
    // delta.
    EXPECT_NEAR(machine.GetStateTimeFixed(),
                static_cast<float>(walker->m_moveFixedSteps) * Engine::Time::FixedDeltaTime(), 1e-5f);
    EXPECT_NEAR(machine.GetStateTime(), fifth, 1e-5f);
}

TEST_F(StateMachineTest, RefusesAStateOutsideItsRangeAndStaysAsItWas)
{
    // Handlers that do nothing, needed to reach the overload of RegisterState that takes an
    // interface.
    class Silent : public IState
    {
        void OnEnter() override {}
        void OnUpdate() override {}
        void OnFixedUpdate() override {}
        void OnExit() override {}
    } silent;
    // Covers both sides of the range 0 to 3: just below it, the first value past it, and the two
    // ends of int32_t, where arithmetic on the index could overflow.
    for (int32_t bad : {-1, -7, COUNT, COUNT + 1, INT32_MIN, INT32_MAX})
    {
        SCOPED_TRACE(bad);
        Rig rig;
        rig.Run("0 U 1"); // IDLE current, MOVE requested
        rig.TakeCalls();
        // Clears earlier messages so that the count below covers just the three refused calls, one
        // error for each.
        m_log.Clear();

        EXPECT_FALSE(rig.Machine().SetState(bad));
        EXPECT_FALSE(rig.Machine().RegisterState(bad, nullptr, nullptr, nullptr, nullptr));
        EXPECT_FALSE(rig.Machine().RegisterState(bad, silent));

        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 3u);
        EXPECT_TRUE(
            m_log.Contains(Engine::LogSeverity::ERROR, "SetState refused state " + std::to_string(bad)));
        EXPECT_TRUE(
            m_log.Contains(Engine::LogSeverity::ERROR, "RegisterState refused state " + std::to_string(bad)));
        // A refusal must not disturb the machine: state 0 is still current and, as nothing was
        // left yet, there is no last state.
        EXPECT_EQ(rig.Machine().GetState(), 0);
        EXPECT_EQ(rig.Machine().GetLastState(), NONE);
        rig.Run("U"); // the earlier request is the one carried out
        EXPECT_EQ(rig.TakeCalls(), "U x0 e1 u1");
    }
}

TEST_F(StateMachineTest, ANegativeStateCountMakesAMachineWithoutStates)
{
    // The bad count is reported and then treated as a range with no states in it, so even state 0
    // is refused and both kinds of step run without a current state.
    StateMachine machine(-3);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "must not be negative"));
    EXPECT_FALSE(machine.SetState(0));
    machine.Update();
    machine.FixedUpdate();
    EXPECT_EQ(machine.GetState(), NONE);
}

TEST_F(StateMachineTest, WritesRequestsAndTransitionsToTheLogOnlyInDebugMode)
{
    // Returns the captured messages as "severity: text" and clears the capture, so each call gives
    // the messages since the previous one.
    const auto messages = [this]
    {
        std::vector<std::string> texts;
        for (const Engine::LogCapture::Entry& e : m_log.Entries())
            texts.push_back(std::string(Engine::LogSeverityName(e.severity)) + ": " + e.text);
        m_log.Clear();
        return texts;
    };
    // Makes two transitions and then requests the current state again. No handlers are registered,
    // which does not keep the machine from changing state.
    const auto drive = [](StateMachine& machine)
    {
        machine.SetState(0);
        machine.Update();
        machine.SetState(2);
        machine.Update();
        machine.SetState(2);
        machine.Update();
    };
    m_log.Clear();
    StateMachine quiet(TestState::COUNT);
    drive(quiet);
    EXPECT_THAT(messages(), testing::IsEmpty());

    // The second argument turns on debug output. The third request is logged as "SET From 2 to 2"
    // but has no "From 2 to 2" line after it, because no transition follows. The -1 in the first
    // messages is the machine before its first state.
    StateMachine verbose(COUNT, true);
    drive(verbose);
    const std::string message = Engine::LogSeverityName(Engine::LogSeverity::MESSAGE);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{message + ": SET From -1 to 0", message + ": From -1 to 0",
                                        message + ": SET From 0 to 2", message + ": From 0 to 2",
                                        message + ": SET From 2 to 2"}));
}

// Holds a reference to the log, so the log must outlive the state object.
class RecordingState : public IState
{
public:
    RecordingState(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnEnter() override { m_log.push_back("enter " + m_name); }
    void OnUpdate() override { m_log.push_back("update " + m_name); }
    void OnFixedUpdate() override { m_log.push_back("fixed " + m_name); }
    void OnExit() override { m_log.push_back("exit " + m_name); }

private:
    Log& m_log;
    std::string m_name;
};

TEST_F(StateMachineTest, AnInterfaceSuppliesAllFourHandlersAndReplacesEarlierOnes)
{
    Log log;
    RecordingState idle(log, "idle");
    RecordingState move(log, "move");
    int replacedCalls = 0;
    auto replaced = [&replacedCalls] { ++replacedCalls; };
    StateMachine machine(TestState::COUNT);
    machine.RegisterState(TestState::IDLE, Function::Of(replaced), Function::Of(replaced),
                          Function::Of(replaced), Function::Of(replaced));
    // The second registration of IDLE takes over the four handlers bound above; replacedCalls
    // staying at 0 proves that none of them is still reached.
    EXPECT_TRUE(machine.RegisterState(TestState::IDLE, idle));
    EXPECT_TRUE(machine.RegisterState(TestState::MOVE, move));

    machine.SetState(TestState::IDLE);
    machine.Update();
    machine.FixedUpdate();
    machine.SetState(TestState::MOVE);
    machine.Update();

    EXPECT_EQ(log,
              (Log{"enter idle", "update idle", "fixed idle", "exit idle", "enter move", "update move"}));
    EXPECT_EQ(replacedCalls, 0);
    EXPECT_TRUE(machine.IsState(TestState::MOVE));
    EXPECT_EQ(machine.GetLastState(), static_cast<int32_t>(TestState::IDLE));
}

} // namespace
