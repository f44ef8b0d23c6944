#pragma once
// A receiver for the older controls, each with its own receiver interface: it writes down what
// it hears, as "start changed(0.20,0.00) stop ".

#include "framework/gameplay/Input/IDragControllable.h"
#include "framework/gameplay/Input/IJoyControllable.h"
#include "framework/gameplay/Input/IOffsetControllable.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Squad::Testing
{

template <class Interface> class LegacyReceiver : public Engine::Behaviour, public Interface
{
public:
    void ControlChanged(Engine::Vector2 offset) override
    {
        char text[48];
        // "+ 0.0f" keeps a negative zero from printing as "-0.00".
        std::snprintf(text, sizeof text, "changed(%.2f,%.2f) ", offset.x + 0.0f, offset.y + 0.0f);
        log += text;
        finite = finite && std::isfinite(offset.x) && std::isfinite(offset.y);
    }
    void ControlStop() override { log += "stop "; }
    void ControlStart() override { log += "start "; }

    std::string log;
    bool finite = true;
};

using JoyReceiver = LegacyReceiver<MWGameplay::IJoyControllable>;
using DragReceiver = LegacyReceiver<MWGameplay::IDragControllable>;
using OffsetReceiver = LegacyReceiver<MWGameplay::IOffsetControllable>;

template <class Receiver> Receiver* MakeLegacyReceiver(Engine::GameObject* on = nullptr)
{
    return (on ? on : Engine::GameObject::Create("Receiver"))->AddComponent<Receiver>();
}

} // namespace Squad::Testing
