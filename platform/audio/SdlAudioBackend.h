#pragma once
// Sound through SDL2: a device opened for float samples, whose callback (on SDL's audio
// thread) pulls mixed frames from the voice mixer. SDL converts to the device's own format; the
// rate may differ from the one asked for (the mixer follows the device's).
//
// Where no sound device opens (no sound card, no sound server), Open logs a warning and tries
// again with SDL's dummy driver, which consumes sound at the device's pace and plays nothing; so
// the game runs the same with or without sound. Only when that fails too is there no backend.

#include "platform/audio/AudioBackend.h"

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{

class SdlAudioBackend final : public AudioBackend
{
public:
    struct Options
    {
        int32_t frequency = 44100;
        int32_t channels = 2;
        int32_t bufferFrames = 1024; // a power of two; the latency is about two buffers
    };

    // Null with `error` saying why when neither a device nor the dummy driver opens.
    static std::unique_ptr<SdlAudioBackend> Open(const Options& options, std::string& error);
    ~SdlAudioBackend() override; // detaches from the audio system, closes the device
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    int32_t Frequency() const override { return m_frequency; }
    int32_t Channels() const override { return m_channels; }
    void Connect(VoiceMixer* voices) override;

    const std::string& DriverName() const { return m_driver; }
    bool UsesDummyDriver() const { return m_driver == "dummy"; }

private:
    SdlAudioBackend() = default;
    bool OpenDevice(const Options& options, std::string& error);
    static void SDLCALL FillBuffer(void* backend, Uint8* stream, int bytes);

    SDL_AudioDeviceID m_device = 0;
    VoiceMixer* m_voices = nullptr; // read by the callback under SDL's device lock
    int32_t m_frequency = 0;
    int32_t m_channels = 0;
    std::string m_driver;
};

} // namespace Engine
