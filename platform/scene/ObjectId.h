#pragma once
// Every engine object (game objects and components) owns a slot in one table. A handle is the
// slot index plus the slot's generation at the time the handle was taken; destroying the
// object (or renewing it, as pools do when an element comes back) bumps the generation, so
// every older handle reads null from then on.

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{

class Object;

struct ObjectId
{
    uint32_t index = 0; // 0 is never a live slot
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

struct ObjectSlot
{
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

class ObjectTable
{
public:
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    // Gives the object a new generation: every existing handle to it reads null.
    static ObjectId Renew(ObjectId id);
    static Object* Resolve(ObjectId id)
    {
        if (id.index == 0 || id.index >= s_slots.size())
            return nullptr;
        const ObjectSlot& slot = s_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t LiveCount() { return s_live; }

private:
    static inline std::vector<ObjectSlot> s_slots = std::vector<ObjectSlot>(1); // slot 0 stays empty
    static inline uint32_t s_freeHead = 0;
    static inline size_t s_live = 0;
};

} // namespace Engine

template <> struct std::hash<Engine::ObjectId>
{
    size_t operator()(const Engine::ObjectId& id) const noexcept
    {
        return (static_cast<size_t>(id.generation) << 32) ^ id.index;
    }
};
