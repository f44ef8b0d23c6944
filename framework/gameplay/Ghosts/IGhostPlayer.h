#pragma once
// What a replayed opponent implements so that a GhostPlayer can drive it along a recording.

#include "framework/gameplay/Ghosts/GhostManager.h"
#include "platform/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace MWGameplay
{

class IGhostPlayer
{
public:
    virtual ~IGhostPlayer() = default;

    // The pose for this update, with the tagged values of the sample passed last in this update
    // (null when no new sample was passed).
    virtual void SetRecordData(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                               const std::vector<GhostManager::Metadata>* metadata) = 0;
    // One recorded event number (0..31), with the tagged values of its sample (may be null).
    virtual void TriggerEvent(int32_t recordedEvent, const std::vector<GhostManager::Metadata>* metadata) = 0;
    // The recording has run out.
    virtual void Finish() = 0;
    // Playback advances only while this is true.
    virtual bool IsMoving() = 0;
    // The speed factor of this update: 1 is the recorded speed.
    virtual float RubberBandingValue() = 0;
};

} // namespace MWGameplay
