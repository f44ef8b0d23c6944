/*
 * Assigns table slots to objects, reusing the most recently released first through a list linked
 * by nextFree. Index 0 marks both a null handle and the end of that list.
 */
#include "platform/scene/ObjectId.h"

#include <cassert>

namespace Engine
{

ObjectId ObjectTable::Register(Object* object)
{
    uint32_t index;
    if (s_freeHead != 0)
    {
        index = s_freeHead;
        s_freeHead = s_slots[index].nextFree;
    }
    else
    {
        index = static_cast<uint32_t>(s_slots.size());
        s_slots.push_back(ObjectSlot{});
    }
    ObjectSlot& slot = s_slots[index];
    slot.object = object;
    slot.nextFree = 0;
    ++s_live;
    return ObjectId{index, slot.generation};
}

void ObjectTable::Release(ObjectId id)
{
    if (id.index == 0 || id.index >= s_slots.size())
        return;
    ObjectSlot& slot = s_slots[id.index];
    // A stale id must not free the slot again or evict its next occupant.
    if (slot.generation != id.generation)
        return;
    slot.object = nullptr;
    // After {5, 1} is released, slot 5 is next handed out as {5, 2}, so the old handle no longer
    // matches.
    ++slot.generation;
    slot.nextFree = s_freeHead;
    s_freeHead = id.index;
    --s_live;
}

ObjectId ObjectTable::Renew(ObjectId id)
{
    if (id.index == 0 || id.index >= s_slots.size())
        return {};
    ObjectSlot& slot = s_slots[id.index];
    if (slot.generation != id.generation)
        return {};
    // The object stays in its slot, but the caller must store the returned id, because Release
    // ignores the old one.
    ++slot.generation;
    return ObjectId{id.index, slot.generation};
}

} // namespace Engine
