#pragma once
// A test world whose audio goes to a null backend at 8 kHz mono, and clips whose sample values
// say where they were read.

#include "support/TestWorld.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"

#include <memory>
#include <vector>

namespace Squad::Testing
{

class AudioWorld : public TestWorld
{
protected:
    static constexpr int32_t RATE = 8000;

    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::AudioSystem::Get().SetBackend(&m_backend);
    }

    // `frames` frames of a constant value, at the output rate.
    static std::unique_ptr<Engine::AudioClip> Constant(float value, size_t frames,
                                                       const char* name = "constant")
    {
        return Engine::AudioClip::FromSamples(name, std::vector<float>(frames, value), 1, RATE);
    }
    // 0, 0.01, 0.02, ...: the value tells which frame was read.
    static std::unique_ptr<Engine::AudioClip> Ramp(size_t frames)
    {
        std::vector<float> samples(frames);
        for (size_t i = 0; i < frames; ++i)
            samples[i] = 0.01f * static_cast<float>(i);
        return Engine::AudioClip::FromSamples("ramp", std::move(samples), 1, RATE);
    }

    std::vector<float> Render(size_t frames) { return m_backend.Render(frames); }

    Engine::NullAudioBackend m_backend{RATE, 1};
};

} // namespace Squad::Testing
