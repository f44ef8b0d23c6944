#pragma once
// Counts the heap allocations of the calling code while an AllocationCount lives. The test
// programs replace the global operator new (tests/support/AllocationCount.cpp) with one that
// forwards to malloc and counts only then, so other tests see no difference. Under
// AddressSanitizer the sanitizer owns operator new: nothing is counted, and tests that need a
// count skip themselves through CanCount().

namespace Squad::Testing
{

class AllocationCount
{
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    int Value() const;

    // False in builds where allocations cannot be counted.
    static bool CanCount();
};

} // namespace Squad::Testing

// Skips the current test where allocations cannot be counted.
#define SQUAD_REQUIRE_ALLOCATION_COUNT()                                                                     \
    do                                                                                                       \
    {                                                                                                        \
        if (!Squad::Testing::AllocationCount::CanCount())                                                    \
            GTEST_SKIP()                                                                                     \
                << "allocation counting is off under AddressSanitizer, which replaces operator new";         \
    } while (false)
