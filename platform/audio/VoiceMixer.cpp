/*
 * Mixes a fixed array of voices under one mutex. Start claims the first inactive slot and returns
 * an id made of slot and generation; calls on a single voice go through Find, which refuses an id
 * whose voice has ended or whose slot was reused. Mix clears the buffer, lets MixVoice add each
 * playing voice and advance it, then clamps the sum. A voice ends by losing its active flag alone,
 * so its samples stay referenced until ReleaseEnded runs or Start reuses the slot.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

VoiceMixer::VoiceMixer()
{
    // The member initialiser leaves the gains at zero, which would mute every grouped voice until
    // its group was given a gain.
    m_groupGains.fill(1.0f);
}

void VoiceMixer::SetOutputFormat(int32_t frequency, int32_t channels)
{
    std::scoped_lock lock(m_mutex);
    m_frequency = std::max(frequency, 1);
    m_channels = std::clamp(channels, 1, 2);
}

int32_t VoiceMixer::OutputFrequency() const
{
    std::scoped_lock lock(m_mutex);
    return m_frequency;
}

int32_t VoiceMixer::OutputChannels() const
{
    std::scoped_lock lock(m_mutex);
    return m_channels;
}

// Takes no lock: the caller must hold m_mutex, which is not recursive, and must not use the
// pointer after releasing it. An id {3, 1} gives null once slot 3 has been restarted as generation
// 2, and a default id fails the range check.
VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice)
{
    if (voice.slot >= MAX_VOICES)
        return nullptr;
    Voice& found = m_voices[voice.slot];
    return found.active && found.generation == voice.generation ? &found : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId voice) const
{
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

VoiceId VoiceMixer::Start(const VoiceStart& start)
{
    if (!start.samples || start.samples->Frames() == 0)
        return VoiceId{};
    std::scoped_lock lock(m_mutex);
    for (uint32_t slot = 0; slot < MAX_VOICES; ++slot)
    {
        Voice& voice = m_voices[slot];
        if (voice.active)
            continue;
        // Read before the reset below, which would put the generation back to 0 and let old ids
        // match the new voice.
        const uint32_t generation = voice.generation + 1;
        voice = Voice{};
        voice.samples = start.samples;
        voice.owner = start.owner;
        // For a 100-frame clip a start at 250 becomes 99. The early return for empty clips keeps
        // the upper bound from dropping below 0.
        voice.position = std::clamp(start.startFrame, 0.0, static_cast<double>(start.samples->Frames() - 1));
        voice.delay = std::max<int64_t>(start.delayFrames, 0);
        voice.gain = start.gain;
        voice.scale = start.scale;
        voice.pitch = std::max(start.pitch, 0.0f);
        voice.group = start.group;
        voice.generation = generation;
        voice.loop = start.loop;
        voice.active = true;
        return VoiceId{slot, generation};
    }
    return VoiceId{};
}

void VoiceMixer::Stop(VoiceId voice)
{
    std::scoped_lock lock(m_mutex);
    if (Voice* found = Find(voice))
        found->active = false;
}

// Runs the change with m_mutex held, so the callable must not call a locking method of the mixer.
// Nothing is remembered per owner: a voice started later takes its settings from its VoiceStart.
template <class F> void VoiceMixer::ForOwner(uint64_t owner, F&& change)
{
    std::scoped_lock lock(m_mutex);
    for (Voice& voice : m_voices)
        if (voice.active && voice.owner == owner)
            change(voice);
}

void VoiceMixer::StopOwner(uint64_t owner)
{
    ForOwner(owner, [](Voice& voice) { voice.active = false; });
}

void VoiceMixer::StopAll()
{
    std::scoped_lock lock(m_mutex);
    for (Voice& voice : m_voices)
        voice.active = false;
}

VoiceState VoiceMixer::State(VoiceId voice) const
{
    std::scoped_lock lock(m_mutex);
    const Voice* found = Find(voice);
    if (!found)
        return VoiceState{};
    return VoiceState{true, found->paused, found->delay > 0, found->position};
}

void VoiceMixer::SetLoop(VoiceId voice, bool loop)
{
    std::scoped_lock lock(m_mutex);
    if (Voice* found = Find(voice))
        found->loop = loop;
}

void VoiceMixer::Seek(VoiceId voice, double frame)
{
    std::scoped_lock lock(m_mutex);
    Voice* found = Find(voice);
    if (!found)
        return;
    // An active voice has samples of at least one frame, because Start refuses others and
    // ReleaseEnded resets only inactive voices. The fmod below therefore never divides by zero.
    const auto frames = static_cast<double>(found->samples->Frames());
    if (!(frame >= 0.0)) // NaN too
        frame = 0.0;
    // On a 100-frame clip, a seek to 250 lands on frame 50 when looping and ends the voice
    // otherwise.
    if (frame < frames)
        found->position = frame;
    else if (found->loop)
        found->position = std::fmod(frame, frames);
    else
        found->active = false; // past the end of a clip that does not loop
}

void VoiceMixer::SetOwnerGain(uint64_t owner, float gain)
{
    ForOwner(owner, [gain](Voice& voice) { voice.gain = gain; });
}

void VoiceMixer::SetOwnerPitch(uint64_t owner, float pitch)
{
    const float clamped = std::max(pitch, 0.0f);
    ForOwner(owner, [clamped](Voice& voice) { voice.pitch = clamped; });
}

void VoiceMixer::SetOwnerPaused(uint64_t owner, bool paused)
{
    ForOwner(owner, [paused](Voice& voice) { voice.paused = paused; });
}

void VoiceMixer::SetOwnerGroup(uint64_t owner, int32_t group)
{
    ForOwner(owner, [group](Voice& voice) { voice.group = group; });
}

void VoiceMixer::SetGroupGain(int32_t group, float gain)
{
    std::scoped_lock lock(m_mutex);
    if (group >= 0 && group < MAX_GROUPS)
        m_groupGains[group] = gain;
}

void VoiceMixer::ClearGroup(int32_t group)
{
    std::scoped_lock lock(m_mutex);
    if (group < 0 || group >= MAX_GROUPS)
        return;
    // The number can be used again: the gain returns to 1 for its next user, and the old voices
    // are unhooked so that they do not follow that user's gain.
    m_groupGains[group] = 1.0f;
    for (Voice& voice : m_voices)
        if (voice.group == group)
            voice.group = -1;
}

size_t VoiceMixer::ActiveCount() const
{
    std::scoped_lock lock(m_mutex);
    return static_cast<size_t>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& voice) { return voice.active; }));
}

void VoiceMixer::ReleaseEnded()
{
    std::scoped_lock lock(m_mutex);
    for (Voice& voice : m_voices)
        if (!voice.active)
            voice.samples.reset();
}

// Takes no lock, since MixVoice calls it while Mix holds the mutex. An index outside the table,
// such as -1 for no group, gives 1.
float VoiceMixer::GroupGain(int32_t group) const
{
    return group >= 0 && group < MAX_GROUPS ? m_groupGains[group] : 1.0f;
}

void VoiceMixer::Mix(float* out, size_t frames)
{
    std::scoped_lock lock(m_mutex);
    const size_t count = frames * static_cast<size_t>(m_channels);
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : m_voices)
        if (voice.active && !voice.paused)
            MixVoice(voice, out, frames);
    // Clamping waits until every voice is summed: 0.8 + 0.7 - 0.6 gives 0.9, while clamping after
    // each voice would give 0.4.
    for (size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::MixVoice(Voice& voice, float* out, size_t frames) const
{
    const AudioSamples& samples = *voice.samples;
    const int64_t count = samples.Frames();
    const float* data = samples.data.data();
    const bool stereoClip = samples.channels == 2;
    const bool stereoOut = m_channels == 2;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output steps by 0.5.
    // A pitch of 0 steps by 0, so the voice stays active and repeats the same point.
    const double step = static_cast<double>(voice.pitch) * samples.frequency / m_frequency;
    const float level = voice.gain * voice.scale * GroupGain(voice.group);

    size_t frame = 0;
    // A delay of 1500 with 1024 frames per call leaves the first buffer untouched and 476 to go;
    // the voice then starts at frame 476 of the second buffer.
    if (voice.delay > 0)
    {
        const int64_t skip = std::min<int64_t>(voice.delay, static_cast<int64_t>(frames));
        voice.delay -= skip;
        frame = static_cast<size_t>(skip);
    }
    for (; frame < frames; ++frame)
    {
        const auto index = static_cast<int64_t>(voice.position);
        const auto t = static_cast<float>(voice.position - static_cast<double>(index));
        // At the last frame there is no right-hand neighbour: a looping voice blends towards frame
        // 0, any other towards the same frame, so the read stays inside the data.
        const int64_t next = index + 1 < count ? index + 1 : (voice.loop ? 0 : index);
        float* target = out + frame * static_cast<size_t>(m_channels);
        if (stereoClip)
        {
            const float* a = data + index * 2;
            const float* b = data + next * 2;
            const float left = (a[0] + (b[0] - a[0]) * t) * level;
            const float right = (a[1] + (b[1] - a[1]) * t) * level;
            if (stereoOut)
            {
                target[0] += left;
                target[1] += right;
            }
            else
            {
                target[0] += 0.5f * (left + right);
            }
        }
        else
        {
            const float value = (data[index] + (data[next] - data[index]) * t) * level;
            target[0] += value;
            if (stereoOut)
                target[1] += value;
        }
        voice.position += step;
        if (voice.position >= static_cast<double>(count))
        {
            if (!voice.loop)
            {
                voice.active = false;
                return;
            }
            // A step can be longer than the clip, so one subtraction might not be enough: position
            // 25 in a 10-frame clip wraps to 5. The fraction is kept, which avoids a jump in
            // timing at the seam.
            voice.position = std::fmod(voice.position, static_cast<double>(count));
        }
    }
}

} // namespace Engine
