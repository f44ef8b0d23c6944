#pragma once
// Shows the frame rate on the text beside it: "FPS: " and the mean of the last 30 samples
// (at most two decimals, no trailing zeros), each sample one over the wall-clock time since the
// previous frame. Frames that take no measurable time (two in the same millisecond) add no
// sample rather than an infinite one.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class Text;
}

class FrameCounterWidget : public Engine::Behaviour
{
public:
    static constexpr size_t MAX_SAMPLES = 30;

    // One frame at `nowMilliseconds` (since the Unix epoch): the update calls it with the wall
    // clock.
    void Tick(int64_t nowMilliseconds);

    // The samples, newest first.
    const std::vector<float>& Samples() const { return m_fps; }
    // "#.##": 59.944 gives "59.94", 60 gives "60", 0.5 gives ".5", 0 gives "".
    static std::string FormatRate(float rate);
    static int64_t NowMilliseconds();

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Text> m_text;
    int64_t m_lastTime = 0;
    std::vector<float> m_fps;
};
