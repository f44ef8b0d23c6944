#include "platform/physics/SphereBoxSweep.h"

#include <cmath>
#include <utility>

namespace Engine
{

SweepOutcome SweepSphereAgainstBox(const btVector3& from, const btVector3& to, btScalar radius,
                                   const btVector3& halfExtents, SweepHit& hit)
{
    const btVector3 grown = halfExtents + btVector3(radius, radius, radius);
    if (std::fabs(from.x()) <= grown.x() && std::fabs(from.y()) <= grown.y() &&
        std::fabs(from.z()) <= grown.z())
        return SweepOutcome::UNDECIDED;

    // Slabs of the grown box: the segment is inside all three between entering and leaving.
    const btVector3 way = to - from;
    btScalar entering = 0.0f;
    btScalar leaving = 1.0f;
    int enteredAxis = -1;
    for (int axis = 0; axis < 3; ++axis)
    {
        const btScalar start = from[axis];
        const btScalar step = way[axis];
        if (step == 0.0f)
        {
            if (std::fabs(start) > grown[axis])
                return SweepOutcome::MISS;
            continue;
        }
        btScalar nearest = (-grown[axis] - start) / step;
        btScalar farthest = (grown[axis] - start) / step;
        if (nearest > farthest)
            std::swap(nearest, farthest);
        if (nearest > entering)
        {
            entering = nearest;
            enteredAxis = axis;
        }
        leaving = std::fmin(leaving, farthest);
        if (entering > leaving)
            return SweepOutcome::MISS;
    }
    if (enteredAxis < 0)
        return SweepOutcome::UNDECIDED; // cannot happen from outside; let the general test say

    // Entered through the flat middle of a face only if the centre then lies over the unrounded
    // face on the other two axes.
    const btVector3 centre = from + way * entering;
    for (int axis = 0; axis < 3; ++axis)
        if (axis != enteredAxis && std::fabs(centre[axis]) > halfExtents[axis])
            return SweepOutcome::UNDECIDED;

    hit.fraction = entering;
    hit.normal.setZero();
    hit.normal[enteredAxis] = from[enteredAxis] < 0.0f ? -1.0f : 1.0f;
    return SweepOutcome::HIT;
}

} // namespace Engine
