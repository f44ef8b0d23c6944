// The cost of stepping state machines: 1,000 units, each with a machine of four states whose
// per-frame handler moves on to the next state every 3 to 6 frames (by unit), against the same
// units stepped by a plain switch over the same handler bodies, measured in the same run
// ("ratio_vs_switch"), and heap allocations per frame in steady state.

#include "framework/gameplay/StateMachine/StateMachine.h"
#include "platform/scene/Time.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

namespace
{
using MWGameplay::StateMachine;
using Function = StateMachine::Function;
using Clock = std::chrono::steady_clock;

enum class UnitState : int32_t
{
    IDLE,
    MOVE,
    ATTACK,
    RELOAD,
    COUNT
};
constexpr int32_t STATES = static_cast<int32_t>(UnitState::COUNT);
constexpr int COUNT = 1000;
constexpr int WARM_UP_FRAMES = 16;

double s_switchNs = 0.0;

class Unit
{
public:
    Unit() { RegisterStates(std::make_integer_sequence<int32_t, STATES>{}); }

    void Start(int index)
    {
        m_period = 3 + index % 4;
        const int32_t first = index % STATES;
        m_stateMachine.SetState(first);
        m_plainNext = first;
    }

    void StepMachine() { m_stateMachine.Update(); }

    // The reference: the same bodies reached through switches, with the machine's rules written
    // out (a pending request is carried out first, the time runs from the end of the enter).
    void StepPlain()
    {
        m_plainTime += Engine::Time::DeltaTime();
        if (m_plainState != m_plainNext)
        {
            if (m_plainState >= 0)
                Exit();
            m_plainLast = m_plainState;
            m_plainState = m_plainNext;
            switch (m_plainState)
            {
            case 0:
                Enter<0>();
                break;
            case 1:
                Enter<1>();
                break;
            case 2:
                Enter<2>();
                break;
            case 3:
                Enter<3>();
                break;
            default:
                break;
            }
            m_plainTime = 0.0f;
        }
        bool leave = false;
        switch (m_plainState)
        {
        case 0:
            leave = Work<0>();
            break;
        case 1:
            leave = Work<1>();
            break;
        case 2:
            leave = Work<2>();
            break;
        case 3:
            leave = Work<3>();
            break;
        default:
            break;
        }
        if (leave)
            m_plainNext = (m_plainState + 1) % STATES;
    }

    int64_t Transitions() const { return m_entered; }

private:
    template <int32_t... S> void RegisterStates(std::integer_sequence<int32_t, S...>)
    {
        (m_stateMachine.RegisterState(S, Function::Bind<&Unit::Enter<S>>(this),
                                      Function::Bind<&Unit::OnUpdate<S>>(this),
                                      Function::Bind<&Unit::Exit>(this)),
         ...);
    }

    template <int32_t S> void Enter()
    {
        m_frames = 0;
        ++m_entered;
        m_work += S;
    }
    template <int32_t S> void OnUpdate()
    {
        if (Work<S>())
            m_stateMachine.SetState((S + 1) % STATES);
    }
    void Exit() { ++m_exited; }

    // One frame of the state's work; true when it is time to move on.
    template <int32_t S> bool Work()
    {
        m_work += S + 1;
        return ++m_frames == m_period;
    }

    StateMachine m_stateMachine{UnitState::COUNT};
    int32_t m_period = 3;
    int32_t m_frames = 0;
    int64_t m_entered = 0;
    int64_t m_exited = 0;
    int64_t m_work = 0;

    int32_t m_plainState = StateMachine::NO_STATE;
    int32_t m_plainNext = StateMachine::NO_STATE;
    int32_t m_plainLast = StateMachine::NO_STATE;
    float m_plainTime = 0.0f;
};

std::unique_ptr<Unit[]> MakeUnits()
{
    std::unique_ptr<Unit[]> units(new Unit[COUNT]);
    for (int i = 0; i < COUNT; ++i)
        units[i].Start(i);
    return units;
}

// Runs the frames of one benchmark and reports ns per unit step and allocations per frame;
// returns the ns per unit step.
template <typename Step> double MeasureFrames(benchmark::State& state, Unit* units, Step step)
{
    for (int f = 0; f < WARM_UP_FRAMES; ++f)
        for (int i = 0; i < COUNT; ++i)
            step(units[i]);
    const uint64_t before = Bench::AllocationCount();
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        for (int i = 0; i < COUNT; ++i)
            step(units[i]);
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations());
    const double ns =
        std::chrono::duration<double, std::nano>(Clock::now() - start).count() / (frames * COUNT);
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationCount() - before) / frames;
    state.counters["ns_per_unit"] = ns;
    state.SetItemsProcessed(state.iterations() * COUNT);

    int64_t transitions = 0;
    for (int i = 0; i < COUNT; ++i)
        transitions += units[i].Transitions();
    benchmark::DoNotOptimize(transitions);
    if (transitions <= COUNT) // as many as the first entries: nobody moved on
        state.SkipWithError("the units did not change state");
    return ns;
}

// The reference, measured first.
void BM_PlainSwitchLoop(benchmark::State& state)
{
    std::unique_ptr<Unit[]> units = MakeUnits();
    s_switchNs = MeasureFrames(state, units.get(), [](Unit& u) { u.StepPlain(); });
}
BENCHMARK(BM_PlainSwitchLoop);

void BM_StateMachines(benchmark::State& state)
{
    std::unique_ptr<Unit[]> units = MakeUnits();
    const double ns = MeasureFrames(state, units.get(), [](Unit& u) { u.StepMachine(); });
    if (s_switchNs > 0.0)
        state.counters["ratio_vs_switch"] = ns / s_switchNs;
}
BENCHMARK(BM_StateMachines);

} // namespace

BENCHMARK_MAIN();
