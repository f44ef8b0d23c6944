#include "platform/routines/Routine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

namespace Engine
{
namespace
{
// Free lists of coroutine frames by size class (64-byte steps up to 1 KiB). Frames are made and
// ended on the main thread only. A class that runs dry gets a block of as many frames as it has
// made so far (at least MIN_BLOCK), so that a fight building up to hundreds of routines of one
// kind reaches the heap a handful of times, early, and never once its peak has been seen.
constexpr size_t CLASS_SIZE = 64;
constexpr size_t CLASS_COUNT = 16;
constexpr size_t MIN_BLOCK = 8;

struct FreeFrame
{
    FreeFrame* next;
};

std::array<FreeFrame*, CLASS_COUNT>& FreeLists()
{
    static std::array<FreeFrame*, CLASS_COUNT> lists{};
    return lists;
}

std::array<size_t, CLASS_COUNT>& MadeCounts()
{
    static std::array<size_t, CLASS_COUNT> made{};
    return made;
}

size_t ClassOf(size_t size)
{
    return (size + CLASS_SIZE - 1) / CLASS_SIZE - 1;
}

// Carves a new block into frames of class `c`: one is returned, the others join the free list.
// Blocks live as long as the program, as the frames on the free lists always did.
void* MakeFrames(size_t c)
{
    const size_t frameBytes = (c + 1) * CLASS_SIZE;
    const size_t count = std::max(MIN_BLOCK, MadeCounts()[c]);
    auto* block = static_cast<std::byte*>(::operator new(count* frameBytes));
    MadeCounts()[c] += count;
    FreeFrame*& head = FreeLists()[c];
    for (size_t i = 1; i < count; ++i)
    {
        auto* frame = reinterpret_cast<FreeFrame*>(block + i * frameBytes);
        frame->next = head;
        head = frame;
    }
    return block;
}
} // namespace

void* Routine::promise_type::operator new(size_t size)
{
    size_t c = ClassOf(size);
    if (c >= CLASS_COUNT)
        return ::operator new(size);
    FreeFrame*& head = FreeLists()[c];
    if (head)
    {
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }
    return MakeFrames(c);
}

void Routine::promise_type::operator delete(void* pointer, size_t size) noexcept
{
    size_t c = ClassOf(size);
    if (c >= CLASS_COUNT)
    {
        ::operator delete(pointer);
        return;
    }
    auto* frame = static_cast<FreeFrame*>(pointer);
    frame->next = FreeLists()[c];
    FreeLists()[c] = frame;
}

} // namespace Engine
