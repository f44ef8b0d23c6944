/*
 * Moves playback on once per frame and hands out what sources and mixers share: the voice mixer,
 * the main mixer and the group slots. LateStep first steps the transitions, then mixes into a
 * scratch buffer if no backend sets the pace, and last frees ended voices. EnsureRegistered may be
 * called repeatedly; Clear resets its flag on a world reset, so the next call joins the world
 * again.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{
constexpr size_t SCRATCH_FRAMES = 1024;
} // namespace

AudioSystem& AudioSystem::Get()
{
    // Never destroyed: the device's thread and objects torn down at exit still reach it.
    static AudioSystem* instance = new AudioSystem();
    return *instance;
}

AudioSystem::AudioSystem()
{
    m_voices.SetOutputFormat(DEFAULT_FREQUENCY, DEFAULT_CHANNELS);
    m_scratch.resize(SCRATCH_FRAMES * 2);
}

void AudioSystem::EnsureRegistered()
{
    // The hook is added once per process, while m_registered is cleared by each reset so that the
    // system can be added anew.
    if (!m_resetHookAdded)
    {
        m_resetHookAdded = true;
        World::Get().AddResetHook([this] { Clear(); });
    }
    if (!m_registered)
    {
        m_registered = true;
        World::Get().AddSystem(this, SYSTEM_PRIORITY);
    }
}

void AudioSystem::Clear()
{
    // Detached first, so that no backend is connected while the voices are cleared.
    SetBackend(nullptr);
    m_voices.StopAll();
    m_voices.ReleaseEnded();
    m_mainMixer.Reset();
    m_defaultMixer.reset();
    m_pendingFrames = 0.0;
    m_registered = false;
}

void AudioSystem::SetBackend(AudioBackend* backend)
{
    if (backend == m_backend)
        return;
    // The old backend is disconnected before the format changes and the new one connected after
    // it, so neither is attached under the other's format.
    if (m_backend)
        m_backend->Connect(nullptr);
    m_backend = backend;
    m_pendingFrames = 0.0;
    if (!backend)
    {
        m_voices.SetOutputFormat(DEFAULT_FREQUENCY, DEFAULT_CHANNELS);
        return;
    }
    EnsureRegistered();
    m_voices.SetOutputFormat(backend->Frequency(), backend->Channels());
    backend->Connect(&m_voices);
}

void AudioSystem::DetachBackend(AudioBackend* backend)
{
    // A backend destroyed after being replaced must not detach its successor.
    if (backend && backend == m_backend)
        SetBackend(nullptr);
}

AudioMixer& AudioSystem::MainMixer()
{
    if (AudioMixer* mixer = m_mainMixer.Get())
        return *mixer;
    // Built on first use: groups call AudioSystem::Get() as they are made, which would re-enter it
    // from the constructor.
    if (!m_defaultMixer)
        m_defaultMixer = AudioMixer::CreateDefault();
    return *m_defaultMixer;
}

void AudioSystem::SetMainMixer(AudioMixer* mixer)
{
    m_mainMixer = mixer;
}

AudioMixerGroup* AudioSystem::FindGroup(std::string_view name)
{
    return name.empty() ? nullptr : MainMixer().FindGroup(name);
}

void AudioSystem::PlayClipAtPoint(AudioClip* clip, const Vector3& /*position*/, float volume)
{
    if (!clip)
        return;
    EnsureRegistered();
    VoiceStart start;
    start.samples = clip->Samples();
    start.gain = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (!m_voices.Start(start).IsValid())
        Log::Warning("audio: every voice is busy; clip '" + clip->Name() + "' was not played");
}

void AudioSystem::AddMixer(AudioMixer* mixer)
{
    m_mixers.push_back(mixer);
}

void AudioSystem::RemoveMixer(AudioMixer* mixer)
{
    std::erase(m_mixers, mixer);
}

int32_t AudioSystem::AcquireGroupSlot()
{
    // Freed slots go out first: with 0 to 2 taken and 1 released, the next group gets 1 and the
    // one after it 3.
    if (!m_freeGroupSlots.empty())
    {
        const int32_t slot = m_freeGroupSlots.back();
        m_freeGroupSlots.pop_back();
        return slot;
    }
    if (m_nextGroupSlot < VoiceMixer::MAX_GROUPS)
        return m_nextGroupSlot++;
    Log::Error("audio: more than " + std::to_string(VoiceMixer::MAX_GROUPS) +
               " mixer groups are alive; a new group will not change the volume of its sources");
    return -1;
}

void AudioSystem::ReleaseGroupSlot(int32_t slot)
{
    // A group that got no slot holds -1, which must not enter the free list.
    if (slot < 0)
        return;
    // Cleared before the slot can be taken again, so that the next group does not start with the
    // old one's state.
    m_voices.ClearGroup(slot);
    m_freeGroupSlots.push_back(slot);
}

void AudioSystem::LateStep()
{
    const float realSeconds = Time::UnscaledDeltaTime();
    // By index: a mixer made or destroyed by another mixer's step is not expected, but a stale
    // iterator must not be the result if it happens.
    for (size_t i = 0; i < m_mixers.size(); ++i)
        m_mixers[i]->Step(realSeconds);
    if (!m_backend)
        AdvanceWithoutBackend(realSeconds);
    // Comes last, so that voices ended by this frame's mix are freed in the same frame.
    m_voices.ReleaseEnded();
}

void AudioSystem::AdvanceWithoutBackend(double seconds)
{
    if (m_voices.ActiveCount() == 0)
    {
        // A leftover fraction must not carry over into the next sound.
        m_pendingFrames = 0.0;
        return;
    }
    // Frame times arrive as floats: a frame of 0.02 s is a hair short of 882 frames at 44.1 kHz,
    // and must still count as 882.
    constexpr double FRAME_TOLERANCE = 1e-3;
    m_pendingFrames += seconds * m_voices.OutputFrequency();
    auto frames = static_cast<size_t>(std::max(m_pendingFrames + FRAME_TOLERANCE, 0.0));
    // The rest carries over: 551.25 frames mix 551 and keep 0.25, while 881.9999 mix 882 and leave
    // -0.0001 for the next frame to make up.
    m_pendingFrames -= static_cast<double>(frames);
    const size_t chunk = m_scratch.size() / 2; // room for two channels
    // A long frame is mixed in pieces that fit the scratch buffer: 2500 frames go as 1024, 1024
    // and 452.
    while (frames > 0)
    {
        const size_t now = std::min(frames, chunk);
        m_voices.Mix(m_scratch.data(), now);
        frames -= now;
    }
}

} // namespace Engine
