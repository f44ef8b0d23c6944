#pragma once
// A sphere moving along a segment against a box, in the box's own space (centred, axis-aligned).
// Cheap and exact where it answers: it misses the box grown by the radius, or it enters through
// the middle of a face. Near edges and corners (where the grown box is rounded) and when the
// sphere starts inside the grown box, it does not decide and the caller runs the general test.

#include <LinearMath/btVector3.h>

namespace Engine
{

enum class SweepOutcome
{
    MISS,
    HIT,
    UNDECIDED,
};

struct SweepHit
{
    btScalar fraction = 1.0f; // of the way from the start to the end
    btVector3 normal;         // of the face entered, pointing out of the box
};

SweepOutcome SweepSphereAgainstBox(const btVector3& from, const btVector3& to, btScalar radius,
                                   const btVector3& halfExtents, SweepHit& hit);

} // namespace Engine
