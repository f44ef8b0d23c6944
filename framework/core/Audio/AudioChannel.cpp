#include "framework/core/Audio/AudioChannel.h"

#include "framework/core/Utils/CoroutineHelper.h"
#include "platform/core/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MWAudio
{

namespace
{
// Waits shorter than this count as done: frame times summed as floats miss an exact end by a
// hair, which would otherwise cost a whole extra frame.
constexpr double END_TOLERANCE = 1e-4;
// Below this pitch a clip hardly advances; its end is never reached.
constexpr float MIN_PITCH = 1e-3f;
constexpr float MIN_FADE_DISTANCE = 1e-3f;
} // namespace

void AudioChannel::Init(Engine::AudioMixerGroup* mixerGroup)
{
    m_audioMixerGroup = mixerGroup;
    Engine::AudioSource* source = GetGameObject()->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetOutputAudioMixerGroup(mixerGroup);
    m_audioSource = source;
}

void AudioChannel::SetVolume(float volume)
{
    if (std::isnan(volume))
        return;
    m_baseVolume = std::max(volume, 0.0f);
}

void AudioChannel::SetLooping(bool looping)
{
    if (Engine::AudioSource* source = GetAudioSource())
        source->SetLoop(looping);
}

void AudioChannel::Play(const AudioClipReference* clip, int32_t delaySamples, bool force, bool looping,
                        std::function<void()> callback, float pitch)
{
    Engine::AudioSource* source = GetAudioSource();
    if (!source || !clip || !clip->Clip())
        return;
    if (source->IsPlaying() && !force)
        return;

    source->SetClip(clip->Clip());
    source->SetPitch(pitch);
    m_callback = std::move(callback);
    source->SetVolume(std::min(clip->volume * m_baseVolume, 1.0f));
    source->SetLoop(looping);

    const double delaySeconds = static_cast<double>(std::max(delaySamples, 0)) / DELAY_SAMPLE_RATE;
    StopRoutine(m_callbackFn);
    m_callbackFn = {};
    if (source->Pitch() >= MIN_PITCH)
        m_callbackFn = StartRoutine(EndOfClip(delaySeconds + clip->Clip()->Length() / source->Pitch()));
    source->PlayDelayed(static_cast<float>(delaySeconds));
}

Engine::Routine AudioChannel::EndOfClip(double seconds)
{
    // Counted in real time, as the sound plays: a game slowed or stopped by the time scale
    // still hears the clip end on time.
    double remaining = seconds;
    while (remaining > END_TOLERANCE)
    {
        co_await Engine::NextFrame();
        const Engine::AudioSource* source = GetAudioSource();
        if (!source)
            co_return;
        if (!source->IsPaused())
            remaining -= Engine::Time::UnscaledDeltaTime();
    }
    // Forget the handle first: the callback may start the next clip on this channel.
    m_callbackFn = {};
    if (m_callback)
    {
        const std::function<void()> callback = m_callback;
        callback();
    }
}

void AudioChannel::PlayOneShot(const AudioClipReference* clip, float volume, float pitch)
{
    Engine::AudioSource* source = GetAudioSource();
    if (!source || !clip || !clip->Clip())
        return;
    source->PlayOneShot(clip->Clip(), clip->volume * volume);
    source->SetPitch(pitch);
}

void AudioChannel::Stop()
{
    StopRoutine(m_callbackFn);
    m_callbackFn = {};
    if (Engine::AudioSource* source = GetAudioSource())
        source->Stop();
}

void AudioChannel::StopFades()
{
    StopRoutine(m_pauseFn);
    m_pauseFn = {};
    if (!m_volumeFn.IsNull() && MWCore::Utils::CoroutineHelper::Exist())
        MWCore::Utils::CoroutineHelper::Instance()->Stop(m_volumeFn);
    m_volumeFn = {};
}

bool AudioChannel::IsInstant(float time)
{
    return !std::isfinite(time) || time <= 0.0f || Engine::Mathf::Approximately(time, 0.0f);
}

void AudioChannel::Pause(float time)
{
    m_channelPaused = true;
    StopFades();
    Engine::AudioSource* source = GetAudioSource();
    if (!source)
        return;
    if (IsInstant(time))
        source->Pause();
    else
        m_pauseFn = StartRoutine(Fade(0.0f, time));
}

void AudioChannel::Unpause(float time)
{
    m_channelPaused = false;
    StopFades();
    Engine::AudioSource* source = GetAudioSource();
    if (!source)
        return;
    source->UnPause();
    if (!IsInstant(time))
        m_pauseFn = StartRoutine(Fade(m_baseVolume, time));
}

Engine::Routine AudioChannel::Fade(float target, float time)
{
    // A source's volume stops at 1: a fade toward more than that would never arrive.
    target = std::clamp(target, 0.0f, 1.0f);
    // The step is set by the distance at the start; never zero, so that a volume changed by
    // someone else meanwhile still arrives.
    const Engine::AudioSource* first = GetAudioSource();
    const float distance = first ? std::abs(target - first->Volume()) : 1.0f;
    const float speed = std::max(distance, MIN_FADE_DISTANCE) / time;
    for (;;)
    {
        co_await Engine::NextFrame();
        Engine::AudioSource* source = GetAudioSource();
        if (!source)
            co_return;
        const float volume =
            Engine::Mathf::MoveTowards(source->Volume(), target, speed * Engine::Time::DeltaTime());
        if (Engine::Mathf::Approximately(volume, target))
            break;
        source->SetVolume(volume);
    }
    m_pauseFn = {};
    Engine::AudioSource* source = GetAudioSource();
    source->SetVolume(target);
    if (target == 0.0f)
        source->Pause();
}

} // namespace MWAudio
