#pragma once
// Shared pieces of the routine and tween tests: a world with a routine host, a recorder of
// callback values with the frame they arrived in, and small colour and alpha targets.

#include "support/TestWorld.h"

#include "platform/core/Color.h"
#include "platform/core/MathTypes.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace TweenTesting
{

class RoutineHost : public Engine::Behaviour
{
};

// Values a tween reports, the frame of each, and the finished callback.
template <class Value> struct Recorder
{
    std::vector<Value> values;
    std::vector<int64_t> frames;
    int finished = 0;
    int64_t finishedFrame = -1;

    auto OnValue()
    {
        return [this](const Value& value)
        {
            values.push_back(value);
            frames.push_back(Engine::Time::FrameCount());
        };
    }
    auto OnFinished()
    {
        return [this]
        {
            ++finished;
            finishedFrame = Engine::Time::FrameCount();
        };
    }
};

class TweenWorld : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        m_host = Engine::GameObject::Create("host")->AddComponent<RoutineHost>();
    }

    // Runs one frame of dt first, so that a routine started next sees that frame time in its
    // first step, as one started during that frame would. Returns the frame's number.
    int64_t PrimeFrame(double dt)
    {
        Frame(dt);
        return Engine::Time::FrameCount();
    }
    Engine::RoutineHandle Start(Engine::Routine routine) { return m_host->StartRoutine(std::move(routine)); }
    bool IsRunning(Engine::RoutineHandle handle) { return World().Routines().IsRunning(handle); }

    RoutineHost* m_host = nullptr;
};

// Colour and alpha targets with the members the tweens expect.
class FakeGraphic : public Engine::Component
{
public:
    Engine::Color GetColor() const { return m_colour; }
    void SetColor(const Engine::Color& colour)
    {
        m_colour = colour;
        ++m_sets;
    }
    Engine::Color m_colour = Engine::Color::WHITE;
    int m_sets = 0;
};

class FakeMaterial : public Engine::Object
{
public:
    Engine::Color GetColor() const { return m_colour; }
    void SetColor(const Engine::Color& colour) { m_colour = colour; }
    Engine::Color m_colour = Engine::Color::WHITE;
};

// Hands out its own material instance, made on first use, as a renderer does.
class FakeRenderer : public Engine::Component
{
public:
    FakeMaterial* GetMaterial()
    {
        if (!m_instance)
            m_instance = std::make_unique<FakeMaterial>();
        return m_instance.get();
    }
    std::unique_ptr<FakeMaterial> m_instance;
};

class FakeCanvasGroup : public Engine::Component
{
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    float m_alpha = 1.0f;
};

} // namespace TweenTesting
