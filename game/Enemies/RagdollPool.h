#pragma once
// Keeps the ragdolls of a stage to a fixed number per template, so that a long fight does not
// pile up bodies. It lives on the node the ragdolls are placed under.
//
// Each template has a ring of at most m_maxPerType copies, in the order they were last placed.
// Spawn takes the oldest copy when it has despawned (or when the ring is full, even while it
// is still lying there), else makes a new one; a reused copy gets its template pose back, its
// bodies at rest, and its despawn timer anew. A despawned copy is switched off and waits in
// its ring. Copies are made only while a ring is not full, so the count never passes the cap.

#include "platform/core/MathTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectId.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{
class Transform;
}
class Ragdoll;

class RagdollPool : public Engine::Component
{
public:
    static constexpr int32_t DEFAULT_MAX_PER_TYPE = 24;
    static constexpr const char* FALLBACK_NAME = "Ragdolls";

    void Reflect(Engine::Fields& fields) override;

    // The pool on `parent`'s object, added when there is none; without a parent, the pool of a
    // root object of the active scene made for the purpose.
    static RagdollPool* For(Engine::Transform* parent);

    // A copy of `ragdollTemplate` at that pose under this pool's object, active; null without a
    // template.
    Ragdoll* Spawn(Ragdoll* ragdollTemplate, const Engine::Vector3& position,
                   const Engine::Quaternion& rotation);
    // Makes copies of `ragdollTemplate`, switched off, until the ring holds `count` of them (never
    // more than the cap), so that the fight's first deaths copy nothing.
    void Prewarm(Ragdoll* ragdollTemplate, int32_t count);
    // Switches a copy off until it is placed again.
    void Release(Ragdoll* ragdoll);

    int32_t MaxPerType() const { return m_maxPerType; }
    // At least 1; fewer than the copies already made keeps those and makes no more.
    void SetMaxPerType(int32_t maxPerType);
    // The copies made of that template (active or waiting).
    size_t CopyCount(const Ragdoll* ragdollTemplate) const;

private:
    struct Ring
    {
        Engine::ObjectId templateId;
        std::vector<Engine::Ref<Ragdoll>> copies;
        size_t oldest = 0; // the copy placed longest ago
    };

    Ring& RingOf(const Ragdoll* ragdollTemplate);
    Ragdoll* MakeCopy(Ragdoll* ragdollTemplate, const Engine::Vector3& position,
                      const Engine::Quaternion& rotation);

    int32_t m_maxPerType = DEFAULT_MAX_PER_TYPE;
    std::vector<Ring> m_rings; // one per template: a handful
};
