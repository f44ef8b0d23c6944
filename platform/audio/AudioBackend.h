#pragma once
// Where mixed sound goes: a sound device, or nowhere. The audio system connects a backend to
// its voice mixer; the backend then pulls mixed frames at its own pace, in its own format.

#include <cstdint>

namespace Engine
{

class VoiceMixer;

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    virtual int32_t Frequency() const = 0; // output frames per second
    virtual int32_t Channels() const = 0;  // 1 or 2

    // Starts pulling from `voices`, or stops with null. Called by the audio system only.
    virtual void Connect(VoiceMixer* voices) = 0;
};

} // namespace Engine
