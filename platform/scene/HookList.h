#pragma once
// A list of behaviours in creation order for one hook. Removal leaves a hole (so a dispatch in
// progress is never disturbed); Compact() closes the holes at the end of the frame.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{

class Behaviour;

class HookList
{
public:
    explicit HookList(size_t listIndex) : m_listIndex(listIndex) { m_items.reserve(1024); }

    void Add(Behaviour* behaviour);
    void Remove(Behaviour* behaviour);
    bool Contains(const Behaviour* behaviour) const;
    void Compact();
    void Clear();

    size_t Size() const { return m_items.size(); }
    Behaviour* operator[](size_t i) const { return m_items[i]; }

private:
    std::vector<Behaviour*> m_items;
    size_t m_listIndex;
    size_t m_holes = 0;
};

} // namespace Engine
