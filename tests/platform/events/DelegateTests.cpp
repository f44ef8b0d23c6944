/*
 * Tests how a delegate compares, calls, copies, moves and releases its target, for free functions,
 * static and non-static members, lambdas and std::function. The targets leave their traces either
 * in an object's state or in one call log shared by the whole file, which the fixture clears
 * before each test so that exact comparisons of the log hold. Equality is checked from a table of
 * pairs; the lifetime test instead watches a captured object through a weak pointer.
 */
#include "platform/events/Delegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using IntDelegate = Engine::Delegate<int>;

// Global because free functions and static members have no object in which to record a call.
std::vector<std::string> s_calls;

void FreeA(int value)
{
    s_calls.push_back("FreeA " + std::to_string(value));
}
void FreeB(int value)
{
    s_calls.push_back("FreeB " + std::to_string(value));
}

// Add and Subtract share a signature, so only the member pointer itself can tell them apart in a
// comparison. Peek logs its argument plus the total, which shows that the call reached the right
// object.
struct Counter
{
    int total = 0;
    void Add(int value) { total += value; }
    void Subtract(int value) { total -= value; }
    void Peek(int value) const { s_calls.push_back("Peek " + std::to_string(value + total)); }
    static void Static(int value) { s_calls.push_back("Static " + std::to_string(value)); }
};

// The virtual destructor and the field give this base a real size, so that it pushes the Counter
// part of a Listener away from the start of the object.
struct Padding
{
    virtual ~Padding() = default;
    int padding = 0;
};

// Counter is the second base, so a Listener* and its Counter* are different addresses.
struct Listener : Padding, Counter
{
};

struct Base
{
    virtual ~Base() = default;
    virtual void Hit(int) { s_calls.push_back("Base::Hit"); }
};

struct Derived : Base
{
    void Hit(int) override { s_calls.push_back("Derived::Hit"); }
};

class DelegateTest : public testing::Test
{
protected:
    void SetUp() override { s_calls.clear(); }
};

TEST_F(DelegateTest, EqualityFollowsTargetKind)
{
    Counter first;
    Counter second;
    Listener listener;
    auto lambda = [](int value) { s_calls.push_back("lambda " + std::to_string(value)); };
    const IntDelegate lambdaDelegate(lambda);
    const IntDelegate functionObject{std::function<void(int)>(&FreeA)};
    // Through a pointer to const only a const member can be bound, hence Peek in the case that
    // uses it.
    const Counter* constFirst = &first;

    struct Case
    {
        const char* name;
        IntDelegate a;
        IntDelegate b;
        bool equal;
    };
    // Functions and members compare by what they point to, while lambdas and std::function objects
    // compare by the stored target: copying a delegate keeps it equal, but wrapping the same
    // lambda twice does not. A null function or null object makes the delegate empty, and empty
    // delegates are equal however they were made.
    const Case cases[] = {
        {"same object, same member", {&first, &Counter::Add}, {&first, &Counter::Add}, true},
        {"same object, other member", {&first, &Counter::Add}, {&first, &Counter::Subtract}, false},
        {"other object, same member", {&first, &Counter::Add}, {&second, &Counter::Add}, false},
        {"const member, const and mutable pointer",
         {constFirst, &Counter::Peek},
         {&first, &Counter::Peek},
         true},
        {"derived and base pointer to one object",
         {&listener, &Counter::Add},
         {static_cast<Counter*>(&listener), &Counter::Add},
         true},
        {"same free function", {&FreeA}, {FreeA}, true},
        {"other free function", {&FreeA}, {&FreeB}, false},
        {"same static member", {&Counter::Static}, {&Counter::Static}, true},
        {"free function and member", {&FreeA}, {&first, &Counter::Add}, false},
        {"copy of a lambda delegate", lambdaDelegate, IntDelegate(lambdaDelegate), true},
        {"two delegates from one lambda", IntDelegate(lambda), IntDelegate(lambda), false},
        {"std::function copy", functionObject, functionObject, true},
        {"std::function and the function it wraps", functionObject, {&FreeA}, false},
        {"both empty", {}, {}, true},
        {"empty and null function pointer", {}, {static_cast<IntDelegate::FreeFunction>(nullptr)}, true},
        {"empty and null object", {}, {static_cast<Counter*>(nullptr), &Counter::Add}, true},
        {"empty and bound", {}, {&FreeA}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both orders are compared because the two sides often hold different kinds of target, and
        // equality must be symmetric.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST_F(DelegateTest, CallsEachKindOfTarget)
{
    Counter counter;
    Listener listener;
    Derived derived;
    int captured = 0;

    IntDelegate{&counter, &Counter::Add}(5);
    IntDelegate{&listener, &Counter::Add}(7); // the object must be adjusted to its Counter base
    // Runs after Add(5) on the same counter, so it logs 5 + 1 as "Peek 6".
    IntDelegate{&counter, &Counter::Peek}(1);
    IntDelegate{&FreeA}(2);
    IntDelegate{&Counter::Static}(3);
    IntDelegate{[&captured](int value) { captured = value; }}(4);
    IntDelegate{static_cast<Base*>(&derived), &Base::Hit}(0); // virtual dispatch is kept

    EXPECT_EQ(counter.total, 5);
    EXPECT_EQ(listener.total, 7);
    EXPECT_EQ(captured, 4);
    EXPECT_EQ(s_calls, (std::vector<std::string>{"Peek 6", "FreeA 2", "Static 3", "Derived::Hit"}));
}

TEST_F(DelegateTest, EmptyDelegatesHaveNoTargetAndRefuseToBeCalled)
{
    // Each null or empty source must be recognised when the delegate is built, so that IsEmpty and
    // the bool test agree with what a call does.
    const IntDelegate empties[] = {
        IntDelegate(),
        IntDelegate(nullptr),
        IntDelegate(static_cast<IntDelegate::FreeFunction>(nullptr)),
        IntDelegate(static_cast<Counter*>(nullptr), &Counter::Add),
        IntDelegate(std::function<void(int)>()),
    };
    for (const IntDelegate& empty : empties)
    {
        EXPECT_FALSE(empty);
        EXPECT_TRUE(empty.IsEmpty());
        EXPECT_THROW(empty(1), std::bad_function_call);
    }
    EXPECT_TRUE(IntDelegate(&FreeA));
}

TEST_F(DelegateTest, LambdaTargetIsSharedByCopiesAndReleasedWithTheLast)
{
    auto state = std::make_shared<int>(0);
    std::weak_ptr<int> watch = state;
    IntDelegate original([state](int value) { *state += value; });
    // From here the lambda's capture is the only owner of the integer, so the weak pointer expires
    // exactly when the delegate's target is destroyed.
    state.reset();

    IntDelegate copy = original;
    original(2);
    copy(3);
    EXPECT_EQ(*watch.lock(), 5); // one target, not two copies of it

    IntDelegate moved = std::move(original);
    EXPECT_FALSE(original); // NOLINT(bugprone-use-after-move): moved-from is specified empty
    // Moving hands over the same target, so the result still equals the copy taken earlier.
    EXPECT_EQ(moved, copy);
    // Two delegates hold the target at this point; dropping the first must leave it alive and
    // dropping the second must destroy it.
    moved = IntDelegate();
    EXPECT_FALSE(watch.expired());
    copy = IntDelegate();
    EXPECT_TRUE(watch.expired());
}

TEST_F(DelegateTest, AcceptsMoveOnlyAndMutableCallables)
{
    auto owned = std::make_unique<int>(10);
    // A lambda that owns a unique_ptr cannot be copied, so std::function could not store it.
    Engine::Delegate<int&> readOwned([owned = std::move(owned)](int& out) { out = *owned; });
    // The counter lives in the stored lambda and must survive between calls: the first writes 1,
    // the second 2.
    Engine::Delegate<int&> countCalls([calls = 0](int& out) mutable { out = ++calls; });

    int out = 0;
    readOwned(out);
    EXPECT_EQ(out, 10);
    countCalls(out);
    countCalls(out);
    EXPECT_EQ(out, 2);
}

TEST_F(DelegateTest, PassesReferencePayloadWithoutCopying)
{
    const std::string text = "payload";
    const std::string* seen = nullptr;
    Engine::Delegate<const std::string&> delegate([&seen](const std::string& value) { seen = &value; });
    delegate(text);
    // Compares addresses, since a copied string would have equal text but a different address.
    EXPECT_EQ(seen, &text);
}

} // namespace
