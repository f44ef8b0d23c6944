/*
 * Hands out ragdolls from one ring per template, found by the template's object id. Spawn and
 * Prewarm both fill a ring through MakeCopy, which ties the copy to this pool so that its own
 * DeSpawn comes back through Release. Release leaves the copy in its slot, and Spawn later knows
 * it as waiting because its object is inactive. In a ring that has copies, the oldest index must
 * stay below the number of copies.
 */
#include "game/Enemies/RagdollPool.h"

#include "game/Enemies/Ragdoll.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <string>

namespace
{
// The stand-in node of a scene without a ragdoll parent; a handle, so it reads null once its
// object is gone (a world reset included).
Engine::Ref<RagdollPool> s_fallback;
} // namespace

void RagdollPool::Reflect(Engine::Fields& fields)
{
    Component::Reflect(fields);
    // Reading goes through a local value so that a loaded cap passes SetMaxPerType's lower bound
    // instead of landing in the member directly.
    int32_t maxPerType = m_maxPerType;
    fields.Field("m_maxPerType", maxPerType);
    if (fields.IsReading())
        SetMaxPerType(maxPerType);
}

RagdollPool* RagdollPool::For(Engine::Transform* parent)
{
    if (parent)
    {
        Engine::GameObject* owner = parent->GetGameObject();
        if (RagdollPool* pool = owner->GetComponent<RagdollPool>())
            return pool;
        return owner->AddComponent<RagdollPool>();
    }
    if (RagdollPool* pool = s_fallback.Get())
        return pool;
    RagdollPool* pool = Engine::GameObject::Create(FALLBACK_NAME)->AddComponent<RagdollPool>();
    s_fallback = pool;
    return pool;
}

void RagdollPool::SetMaxPerType(int32_t maxPerType)
{
    if (maxPerType < 1)
    {
        Engine::Log::Error("RagdollPool on '" + GetGameObject()->Name() +
                           "': m_maxPerType must be at least 1, not " + std::to_string(maxPerType) +
                           "; 1 is used");
        maxPerType = 1;
    }
    m_maxPerType = maxPerType;
}

// This counts slots, so a copy destroyed elsewhere is still included until Spawn refills its slot.
size_t RagdollPool::CopyCount(const Ragdoll* ragdollTemplate) const
{
    const Engine::ObjectId id = ragdollTemplate ? ragdollTemplate->GetObjectId() : Engine::ObjectId{};
    for (const Ring& ring : m_rings)
        if (ring.templateId == id)
            return ring.copies.size();
    return 0;
}

// The returned reference can dangle once a ring for another template is added, because growing
// m_rings may move its elements.
RagdollPool::Ring& RagdollPool::RingOf(const Ragdoll* ragdollTemplate)
{
    const Engine::ObjectId id = ragdollTemplate->GetObjectId();
    for (Ring& ring : m_rings)
        if (ring.templateId == id)
            return ring;
    Ring& ring = m_rings.emplace_back();
    ring.templateId = id;
    ring.copies.reserve(static_cast<size_t>(m_maxPerType));
    return ring;
}

Ragdoll* RagdollPool::MakeCopy(Ragdoll* ragdollTemplate, const Engine::Vector3& position,
                               const Engine::Quaternion& rotation)
{
    Engine::GameObject* copy =
        Engine::Instantiate(ragdollTemplate->GetGameObject(), position, rotation, GetTransform());
    Ragdoll* ragdoll = copy ? copy->GetComponent<Ragdoll>() : nullptr;
    // The link is set on the copy, not on the template, so a template used elsewhere without a
    // pool still destroys its own ragdolls.
    if (ragdoll)
        ragdoll->m_pool = this;
    return ragdoll;
}

Ragdoll* RagdollPool::Spawn(Ragdoll* ragdollTemplate, const Engine::Vector3& position,
                            const Engine::Quaternion& rotation)
{
    if (!ragdollTemplate)
        return nullptr;
    Ring& ring = RingOf(ragdollTemplate);
    // The test is >= because lowering the cap can leave a ring above it. With 10 copies and a cap
    // of 3, the ring counts as full and goes on cycling through its 10.
    const bool full = ring.copies.size() >= static_cast<size_t>(m_maxPerType);
    Ragdoll* oldest = ring.copies.empty() ? nullptr : ring.copies[ring.oldest].Get();
    // Just the oldest slot is examined. A newer copy that despawned early waits for its turn, and
    // the ring may grow meanwhile.
    const bool oldestWaits = oldest && !oldest->GetGameObject()->ActiveSelf();

    Ragdoll* placed = nullptr;
    if (oldest && (oldestWaits || full))
    {
        // Reused: the oldest copy, taken from where it lies if the ring is full.
        Engine::GameObject* object = oldest->GetGameObject();
        // The object goes off even if it is still lying active, so that the pose is restored while
        // its bodies are off and switching it on runs OnEnable again.
        object->SetActive(false);
        oldest->ResetPose(position, rotation);
        object->SetActive(true);
        placed = oldest;
    }
    else if (!ring.copies.empty() && !oldest)
    {
        // The oldest copy was destroyed by someone else: a new one takes its place.
        placed = MakeCopy(ragdollTemplate, position, rotation);
        if (!placed)
            return nullptr;
        ring.copies[ring.oldest] = placed;
    }
    else
    {
        // Growing: the new copy goes just before the oldest, as the newest of the ring.
        placed = MakeCopy(ragdollTemplate, position, rotation);
        if (!placed)
            return nullptr;
        ring.copies.insert(ring.copies.begin() + static_cast<std::ptrdiff_t>(ring.oldest), placed);
    }
    // The slot just used becomes the newest and the next one the oldest. Growing from empty gives
    // [A] with oldest 0, then [B, A] with oldest 1, then [B, C, A] with oldest 2: A stays the
    // oldest, and reading on from it with wrap-around gives A, B, C.
    ring.oldest = (ring.oldest + 1) % ring.copies.size();
    return placed;
}

void RagdollPool::Prewarm(Ragdoll* ragdollTemplate, int32_t count)
{
    if (!ragdollTemplate || count <= 0)
        return;
    Ring& ring = RingOf(ragdollTemplate);
    // The cap wins over the request: a count of 30 with a cap of 24 stops at 24. Copies already in
    // the ring count towards the total, so a repeated call adds nothing.
    const size_t wanted = std::min(static_cast<size_t>(count), static_cast<size_t>(m_maxPerType));
    while (ring.copies.size() < wanted)
    {
        Ragdoll* copy = MakeCopy(ragdollTemplate, GetTransform()->Position(), GetTransform()->Rotation());
        if (!copy)
            return;
        copy->GetGameObject()->SetActive(false);
        // A waiting copy goes in as the oldest, so that the next Spawn takes it.
        ring.copies.insert(ring.copies.begin() + static_cast<std::ptrdiff_t>(ring.oldest), copy);
    }
}

void RagdollPool::Release(Ragdoll* ragdoll)
{
    if (ragdoll)
        ragdoll->GetGameObject()->SetActive(false);
}
