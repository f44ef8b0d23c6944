#include "platform/routines/Routine.h"

#include <array>
#include <new>

namespace Engine
{
namespace
{
// Free lists of coroutine frames by size class (64-byte steps up to 1 KiB). Frames are made and
// ended on the main thread only.
constexpr size_t CLASS_SIZE = 64;
constexpr size_t CLASS_COUNT = 16;

struct FreeFrame
{
    FreeFrame* next;
};

std::array<FreeFrame*, CLASS_COUNT>& FreeLists()
{
    static std::array<FreeFrame*, CLASS_COUNT> lists{};
    return lists;
}

size_t ClassOf(size_t size)
{
    return (size + CLASS_SIZE - 1) / CLASS_SIZE - 1;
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
    return ::operator new((c + 1) * CLASS_SIZE);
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
