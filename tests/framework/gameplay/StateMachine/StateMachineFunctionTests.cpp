/*
 * Checks the small handler type that state machines call: a method bound to an object, or a
 * reference to a callable. Running an empty handler does nothing, whether it is called directly or
 * through Execute. Handlers do not own their target, so it must outlive them.
 */
#include "framework/gameplay/StateMachine/StateMachine.h"

#include <gtest/gtest.h>

using Function = MWGameplay::StateMachine::Function;

namespace
{

class Counter
{
public:
    void Add() { ++m_count; }
    // A const method cannot change m_count, so its calls are counted in a static member.
    void Report() const { ++s_reports; }
    int Count() const { return m_count; }

    static inline int s_reports = 0;

private:
    int m_count = 0;
};

TEST(StateMachineFunctionTest, EveryEmptyFormDoesNothingWhenRun)
{
    Counter* none = nullptr;
    int context = 0;
    // A method bound to a null object counts as empty too, so running it never reaches Add.
    const Function empties[] = {Function{}, Function(nullptr), Function::Bind<&Counter::Add>(none),
                                Function(nullptr, &context)};
    for (const Function& f : empties)
    {
        EXPECT_TRUE(f.IsEmpty());
        EXPECT_FALSE(static_cast<bool>(f));
        f();
        MWGameplay::StateMachine::Execute(f);
    }
}

TEST(StateMachineFunctionTest, RunsTheBoundMethodOnItsOwnObjectOnly)
{
    Counter first;
    Counter second;
    const Function addFirst = Function::Bind<&Counter::Add>(&first);
    addFirst();
    MWGameplay::StateMachine::Execute(addFirst);
    EXPECT_EQ(first.Count(), 2);
    EXPECT_EQ(second.Count(), 0);

    const Counter& constant = second;
    // The count is static and shared by all counters, so it is cleared before use.
    Counter::s_reports = 0;
    Function::Bind<&Counter::Report> (&constant)();
    EXPECT_EQ(Counter::s_reports, 1);

    // A callable object is held by reference, not copied: its own state changes.
    struct Tally
    {
        int calls = 0;
        void operator()() { ++calls; }
    } tally;
    const Function f = Function::Of(tally);
    f();
    f();
    EXPECT_EQ(tally.calls, 2);
    EXPECT_FALSE(f.IsEmpty());
    // Two words leave no room for a copied callable with state of its own.
    static_assert(sizeof(Function) == 2 * sizeof(void*), "a handler is two words");
}

} // namespace
