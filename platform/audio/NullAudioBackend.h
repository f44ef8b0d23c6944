#pragma once
// A backend with no device: it mixes only when asked, so that tests can check the output
// sample by sample. Playback advances by exactly what is rendered.

#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{

class NullAudioBackend final : public AudioBackend
{
public:
    explicit NullAudioBackend(int32_t frequency = 44100, int32_t channels = 2);
    ~NullAudioBackend() override; // detaches from the audio system
    NullAudioBackend(const NullAudioBackend&) = delete;
    NullAudioBackend& operator=(const NullAudioBackend&) = delete;

    const char* Name() const override { return "null"; }
    int32_t Frequency() const override { return m_frequency; }
    int32_t Channels() const override { return m_channels; }
    void Connect(VoiceMixer* voices) override { m_voices = voices; }
    bool IsConnected() const { return m_voices != nullptr; }

    // Mixes the next `frames` frames (silence when not connected). The interleaved result
    // stays valid until the next call.
    const std::vector<float>& Render(size_t frames);

private:
    VoiceMixer* m_voices = nullptr;
    std::vector<float> m_buffer;
    int32_t m_frequency;
    int32_t m_channels;
};

} // namespace Engine
