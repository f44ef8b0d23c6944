#pragma once
// Where the input system takes its events from: the SDL window, a script, the bot. A source
// hands over its events once per frame, in the order they happened. A source leaves the input
// system when it is destroyed.

#include "platform/input/InputEvent.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class InputSource
{
public:
    virtual ~InputSource();

    // Appends the events due by `frame` (Time::FrameCount() of the frame being processed) and
    // forgets them.
    virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

} // namespace Engine
