#pragma once
// One camera shake in flight. Along each world axis the shake swings at `frequency` with its
// own phase and an amplitude of that axis of `velocity`, under an envelope that falls from 1 to
// exactly 0 over `decayTime` seconds. Listeners farther than `dissipationDistance` from the
// origin feel nothing, nearer ones proportionally more (0 means everywhere in full).

#include "platform/core/MathTypes.h"

namespace Engine
{

struct CameraImpulse
{
    Vector3 origin{0.0f};
    Vector3 velocity{0.0f};
    Vector3 phases{0.0f}; // radians
    float decayTime = 0.5f;
    float frequency = 15.0f; // Hz
    float dissipationDistance = 0.0f;
    float elapsed = 0.0f;

    bool Finished() const { return !(elapsed < decayTime); }
    // 1 at the start, falling to 0 at decayTime.
    float Envelope() const;
    // The displacement this shake gives a camera at listenerPosition now.
    Vector3 OffsetAt(const Vector3& listenerPosition) const;
};

} // namespace Engine
