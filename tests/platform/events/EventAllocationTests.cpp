// Counts heap allocations made by sends (support/AllocationCount.h; skipped under
// AddressSanitizer).

#include "support/AllocationCount.h"

#include "platform/events/Event.h"

#include <gtest/gtest.h>

namespace
{
using Squad::Testing::AllocationCount;

class EventAllocationTest : public testing::Test
{
protected:
    void SetUp() override { SQUAD_REQUIRE_ALLOCATION_COUNT(); }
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
