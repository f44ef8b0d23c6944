/*
 * Mixes on the caller's thread into one reused buffer, with the format held to at least 1 Hz and
 * to one or two channels.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/VoiceMixer.h"

#include <algorithm>

namespace Engine
{

NullAudioBackend::NullAudioBackend(int32_t frequency, int32_t channels)
    : m_frequency(std::max(frequency, 1)), m_channels(std::clamp(channels, 1, 2))
{
}

NullAudioBackend::~NullAudioBackend()
{
    AudioSystem::Get().DetachBackend(this);
}

const std::vector<float>& NullAudioBackend::Render(size_t frames)
{
    // Zeroed on each call, since without a connection nothing else writes to it.
    m_buffer.assign(frames * static_cast<size_t>(m_channels), 0.0f);
    if (m_voices)
        m_voices->Mix(m_buffer.data(), frames);
    return m_buffer;
}

} // namespace Engine
