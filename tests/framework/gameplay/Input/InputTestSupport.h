#pragma once
// A receiver that writes down what its control tells it, and a helper that makes a control on
// a fresh object.

#include "framework/gameplay/Input/IVirtualControllable.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

#include <cstdio>
#include <functional>
#include <string>

namespace Squad::Testing
{

// The log reads "start changed(0.50,0.00) stop ". It has room reserved, so that writing to it
// allocates nothing during a test of allocations.
class RecordingReceiver : public Engine::Behaviour, public MWGameplay::IVirtualControllable
{
public:
    RecordingReceiver() { log.reserve(16384); }

    void ControlChanged(Engine::Vector2 offset) override
    {
        last = offset;
        ++changes;
        char text[48];
        std::snprintf(text, sizeof text, "changed(%.2f,%.2f) ", offset.x, offset.y);
        log += text;
        if (onChanged)
            onChanged();
    }
    void ControlStop() override
    {
        log += "stop ";
        if (onStop)
            onStop();
    }
    void ControlStart() override
    {
        log += "start ";
        if (onStart)
            onStart();
    }

    std::string log;
    Engine::Vector2 last{0.0f, 0.0f};
    int changes = 0;
    std::function<void()> onStart, onChanged, onStop;
};

template <class Control> Control* MakeControl(const char* name = "Control")
{
    return Engine::GameObject::Create(name)->AddComponent<Control>();
}

inline RecordingReceiver* MakeReceiver(const char* name = "Receiver")
{
    return Engine::GameObject::Create(name)->AddComponent<RecordingReceiver>();
}

} // namespace Squad::Testing
