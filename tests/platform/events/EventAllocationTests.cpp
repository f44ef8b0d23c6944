// Counts heap allocations made by sends. This file replaces the global operator new for the
// whole platform_tests program; the replacement forwards to malloc and counts only while an
// AllocationCount is alive, so other tests see no difference. Under AddressSanitizer the
// sanitizer owns operator new, so the replacement is left out and these tests are skipped.

#include "platform/events/Event.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SQUAD_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SQUAD_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef SQUAD_COUNT_ALLOCATIONS
#define SQUAD_COUNT_ALLOCATIONS 1
#endif

namespace
{

bool s_counting = false;
int s_allocations = 0;

// Counts the allocations made while it lives (main thread only, as events are).
class AllocationCount
{
public:
    AllocationCount()
    {
        s_allocations = 0;
        s_counting = true;
    }
    ~AllocationCount() { s_counting = false; }
    int Value() const { return s_allocations; }
};

} // namespace

#if SQUAD_COUNT_ALLOCATIONS
// The other forms (array, nothrow) forward to these in the standard library. Not inlined, so
// that the compiler pairs every delete with the new it came from.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    if (s_counting)
        ++s_allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
#endif

namespace
{

class EventAllocationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!SQUAD_COUNT_ALLOCATIONS)
            GTEST_SKIP() << "allocation counting is off under AddressSanitizer, which replaces operator new";
    }
};

struct Target
{
    int total = 0;
    void Add(int value) { total += value; }
};

int s_freeTotal = 0;

void AddToGlobal(int value)
{
    s_freeTotal += value;
}

TEST_F(EventAllocationTest, SendWithoutChangesAllocatesNothing)
{
    Target target;
    int captured = 0;
    Engine::Event<int> event;
    event.Subscribe(&target, &Target::Add);
    event += &AddToGlobal;
    event += [&captured](int value) { captured += value; };

    s_freeTotal = 0;

    AllocationCount count;
    for (int i = 0; i < 100; ++i)
        event.Send(i);
    EXPECT_EQ(count.Value(), 0);
    EXPECT_EQ(target.total, 4950);
    EXPECT_EQ(s_freeTotal, 4950);
    EXPECT_EQ(captured, 4950);
}

TEST_F(EventAllocationTest, MemberAndFreeDelegatesAllocateNothing)
{
    Target target;
    Engine::Event<int> event;
    event += &AddToGlobal; // the list exists before counting starts

    AllocationCount count;
    const Engine::Delegate<int> member(&target, &Target::Add);
    const Engine::Delegate<int> copy = member;
    const Engine::Delegate<int> free(&AddToGlobal);
    const bool found = event.Contains(free) && !event.Contains(copy);
    EXPECT_EQ(count.Value(), 0);
    EXPECT_TRUE(found);
}

// Shows that the counter sees the list being copied when a listener changes the event during
// a send, so the zero above is a measurement and not a counter that never counts.
TEST_F(EventAllocationTest, ChangeDuringSendCopiesTheList)
{
    Target target;
    Engine::Event<int> event;
    event += [&event, &target](int) { event.Unsubscribe(&target, &Target::Add); };
    event.Subscribe(&target, &Target::Add);

    AllocationCount count;
    event.Send(1);
    EXPECT_GT(count.Value(), 0);
    EXPECT_EQ(target.total, 1); // still called: it was in the send's snapshot
    EXPECT_EQ(event.Count(), 1u);
}

} // namespace
