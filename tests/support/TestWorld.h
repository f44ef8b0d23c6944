#pragma once
// A fresh engine for each test: the world reset before and after, a manual clock, in-memory
// preferences and a log capture that keeps expected errors off the console.

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Squad::Testing
{

class TestWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::World::Get().Reset();
        Engine::World::Get().SetClock(&m_clock);
    }
    void TearDown() override { Engine::World::Get().Reset(); }

    Engine::World& World() { return Engine::World::Get(); }

    // Advances the clock by dt and runs one frame.
    void Frame(double dt = 0.02)
    {
        m_clock.Advance(dt);
        World().RunFrame();
    }
    void Frames(int count, double dt = 0.02)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }

    Engine::ManualClock m_clock;
    Engine::MemoryPreferences m_prefs;
    Engine::LogCapture m_log;
};

} // namespace Squad::Testing
