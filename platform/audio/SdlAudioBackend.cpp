/*
 * Opens an SDL output device and feeds it from a voice mixer. Open tries the normal driver and
 * then the dummy one, both through OpenDevice. A newly opened SDL device is paused, so no sound is
 * pulled until Connect hands over a mixer and unpauses it. From then on SDL's audio thread calls
 * FillBuffer, which shares m_voices with the thread that calls Connect.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace Engine
{

namespace
{
constexpr int32_t MIN_BUFFER_FRAMES = 256;
constexpr int32_t MAX_BUFFER_FRAMES = 8192;
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Options& options, std::string& error)
{
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
    std::string deviceError;
    if (backend->OpenDevice(options, deviceError))
        return backend;
    Log::Warning("audio: no sound device could be opened (" + deviceError +
                 "); using SDL's dummy driver, so nothing will be heard");
    // The last argument overwrites a driver already named in the environment. The failed attempt
    // gave up its hold on the audio subsystem, so the next init can pick this one.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string dummyError;
    if (backend->OpenDevice(options, dummyError))
        return backend;
    error = "audio: no sound device could be opened (" + deviceError + "), nor SDL's dummy driver (" +
            dummyError + ")";
    return nullptr;
}

bool SdlAudioBackend::OpenDevice(const Options& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = std::max(options.frequency, 1);
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(std::clamp(options.channels, 1, 2));
    // Clamping comes before rounding up: 1000 becomes 1024, and since 8192 is itself a power of
    // two the result never exceeds it and fits a Uint16.
    wanted.samples = static_cast<Uint16>(std::bit_ceil(
        static_cast<uint32_t>(std::clamp(options.bufferFrames, MIN_BUFFER_FRAMES, MAX_BUFFER_FRAMES))));
    wanted.callback = &SdlAudioBackend::FillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may change: SDL converts samples and channels to what the device takes.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0)
    {
        error = SDL_GetError();
        // Balances the init above. m_device stays 0, which tells the destructor that there is
        // nothing to close or quit.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_frequency = obtained.freq;
    m_channels = obtained.channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    return true;
}

SdlAudioBackend::~SdlAudioBackend()
{
    AudioSystem::Get().DetachBackend(this);
    if (m_device != 0)
    {
        SDL_CloseAudioDevice(m_device); // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Connect(VoiceMixer* voices)
{
    // The lock keeps the callback out while the pointer changes, so after the unlock no callback
    // is still using the previous mixer.
    SDL_LockAudioDevice(m_device);
    m_voices = voices;
    SDL_UnlockAudioDevice(m_device);
    SDL_PauseAudioDevice(m_device, voices ? 0 : 1);
}

void SDLCALL SdlAudioBackend::FillBuffer(void* backend, Uint8* stream, int bytes)
{
    auto* self = static_cast<SdlAudioBackend*>(backend);
    // With two channels of 4-byte floats, 8192 bytes are 1024 frames.
    const size_t frames =
        static_cast<size_t>(bytes) / (sizeof(float) * static_cast<size_t>(self->m_channels));
    if (!self->m_voices)
    {
        // SDL does not promise a cleared buffer, so silence has to be written; all-zero bytes read
        // as 0.0f.
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    self->m_voices->Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace Engine
