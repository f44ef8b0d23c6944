#include "support/AllocationCount.h"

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
// Main thread only: counting is switched on around code that runs there.
bool s_counting = false;
int s_allocations = 0;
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

namespace Squad::Testing
{

AllocationCount::AllocationCount()
{
    s_allocations = 0;
    s_counting = true;
}

AllocationCount::~AllocationCount()
{
    s_counting = false;
}

int AllocationCount::Value() const
{
    return s_allocations;
}

bool AllocationCount::CanCount()
{
    return SQUAD_COUNT_ALLOCATIONS != 0;
}

} // namespace Squad::Testing
