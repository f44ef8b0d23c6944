#pragma once
// Counts every heap allocation of the benchmark program, so that a benchmark can report the
// allocations of a steady-state frame (which must be zero). Include it in exactly one source
// file of a program: it replaces the global operator new and delete.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Bench
{
inline std::atomic<uint64_t> g_allocations{0};

inline uint64_t AllocationCount()
{
    return g_allocations.load(std::memory_order_relaxed);
}
} // namespace Bench

// GCC cannot see that the replaced operator delete pairs with this operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size)
{
    Bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
