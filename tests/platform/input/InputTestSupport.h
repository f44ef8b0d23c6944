#pragma once
// A test world with a scripted input source attached, and a log of the pointer events the UI
// would hear.

#include "support/TestWorld.h"

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"

#include <string>
#include <vector>

namespace Squad::Testing
{

class InputWorld : public TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::InputSystem& input = Engine::InputSystem::Get();
        input.AddSource(&m_script);
        input.pointerDown.Subscribe([this](int32_t id, Engine::Vector2 p) { Heard("down", id, p); });
        input.pointerMoved.Subscribe([this](int32_t id, Engine::Vector2 p) { Heard("move", id, p); });
        input.pointerUp.Subscribe([this](int32_t id, Engine::Vector2 p) { Heard("up", id, p); });
        input.pointerCanceled.Subscribe([this](int32_t id, Engine::Vector2 p) { Heard("cancel", id, p); });
    }

    void Heard(const char* what, int32_t id, Engine::Vector2 position)
    {
        m_heard.push_back(std::string(what) + " " + std::to_string(id) + " " +
                          std::to_string(static_cast<int>(position.x)) + "," +
                          std::to_string(static_cast<int>(position.y)));
    }

    // Runs frames until Time::FrameCount() == frame.
    void RunTo(int64_t frame)
    {
        while (Engine::Time::FrameCount() < frame)
            Frame();
    }

    Engine::ScriptedInputSource m_script;
    std::vector<std::string> m_heard;
};

} // namespace Squad::Testing
