/*
 * Builds one channel object per mixer group and routes play, stop, fade and pause calls to it by
 * index. Initialise must run first: it stores the delegate, creates the channels and reads the two
 * switches. A switch setter updates its member, then applies a snapshot, saves and records the
 * change. Adverts mute through the None snapshot without touching the switches, so UpdateChannels
 * can bring the sound back. Channels, and a delegate that is an engine object, can disappear, so
 * they are looked up again on use.
 */
#include "framework/core/Audio/AudioManager.h"

#include "framework/core/Analytics/AnalyticsAccess.h"
#include "framework/core/Analytics/PlayerInteractionSchema.h"
#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Atrium/CoreAccess.h"
#include "framework/core/SaveData/Buckets/BucketAudio.h"
#include "framework/core/Utils/CoroutineHelper.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace MWAudio
{

namespace
{
using MWCore::SaveData::BucketAudio;

// The mixer groups the channel constants stand for, by channel number.
constexpr std::array<const char*, 3> EXPECTED_GROUPS = {
    Engine::AudioMixer::MASTER_GROUP, Engine::AudioMixer::MUSIC_GROUP, Engine::AudioMixer::EFFECTS_GROUP};

// A tenth of a millisecond: summed float frame times reach the end a hair late otherwise.
constexpr float DELAY_END_TOLERANCE = 1e-4f;

// A group named Music at index 1 gives "Music Channel (1)"; the number is the one callers pass to
// Play.
std::string ChannelName(const std::string& groupName, size_t index)
{
    return groupName + " Channel (" + std::to_string(index) + ")";
}

// From the source's volume at the start to `target`, linearly over `time` seconds of game time.
Engine::Routine VolumeFade(Engine::Ref<Engine::AudioSource> sourceRef, float target, float time)
{
    const Engine::AudioSource* first = sourceRef.Get();
    if (!first)
        co_return;
    const float initial = first->Volume();
    float timer = 0.0f;
    for (;;)
    {
        // The source is looked up again after the wait, because it can be destroyed between frames
        // and a pointer kept across the wait would dangle.
        co_await Engine::NextFrame();
        Engine::AudioSource* source = sourceRef.Get();
        if (!source)
            co_return;
        timer += Engine::Time::DeltaTime();
        // Ending sets the exact target rather than the last interpolated value. For a time of 0.5,
        // a timer at 0.49995 already ends the fade. A time at or below the tolerance ends here
        // too, before the division below.
        if (timer + DELAY_END_TOLERANCE >= time)
        {
            source->SetVolume(target);
            co_return;
        }
        // Fading from 1.0 to 0.2 over 2 seconds, a timer at 0.5 gives 1.0 + (-0.8) * 0.25 = 0.8.
        source->SetVolume(initial + (target - initial) * (timer / time));
    }
}
} // namespace

AudioManager::~AudioManager()
{
    // During teardown the channel objects are left to the world; at other times they must be
    // destroyed here, since DontDestroyOnLoad keeps scene loads from removing them.
    Engine::World& world = Engine::World::Get();
    if (world.IsTearingDown())
        return;
    for (const Engine::Ref<AudioChannel>& channel : m_channels)
        if (AudioChannel* live = channel.Get())
            world.Destroy(live->GetGameObject());
}

void AudioManager::Initialise(IDelegate* del)
{
    // A call with a null delegate leaves both of these empty, so a later call with a real one is
    // still accepted.
    if (m_delegate || !m_channels.empty())
    {
        Engine::Log::Warning("AudioManager: already initialised; the first settings stay");
        return;
    }
    m_delegate = del;
    // The cast gives null for a delegate that is not an engine object, which leaves the
    // reference's id null; Delegate() relies on that to tell the two kinds apart.
    m_delegateObject = dynamic_cast<Engine::Object*>(del);
    if (!del)
        return;

    if (Engine::AudioMixer* mixer = del->GetAudioMixer())
    {
        // Sources that name their group find the game's groups.
        Engine::AudioSystem::Get().SetMainMixer(mixer);
        // The check only logs. Channels are then made from whatever groups the mixer has, so a
        // mismatch still leaves channels, but under unexpected numbers.
        CheckChannelOrder(*mixer);
        CreateChannels(*mixer);
    }
    else
    {
        Engine::Log::Error("AudioManager: the audio settings have no mixer; there are no audio channels");
    }

    // The switches are read even when there is no mixer, and both default to on. No snapshot is
    // applied here; that takes a call to UpdateChannels.
    if (const MWCore::CoreAccess* core = MWCore::Atrium::Core())
    {
        m_musicEnabled = core->GetBool(BucketAudio::MUSIC_ENABLED, true);
        m_sfxEnabled = core->GetBool(BucketAudio::SFX_ENABLED, true);
    }
}

void AudioManager::CheckChannelOrder(const Engine::AudioMixer& mixer) const
{
    const auto& groups = mixer.Groups();
    for (size_t i = 0; i < EXPECTED_GROUPS.size(); ++i)
    {
        const std::string expected = EXPECTED_GROUPS[i];
        if (i >= groups.size())
            Engine::Log::Error("AudioManager: mixer '" + mixer.Name() + "' has no group for channel " +
                               std::to_string(i) + " (expected '" + expected + "')");
        else if (groups[i]->Name() != expected)
            Engine::Log::Error("AudioManager: mixer '" + mixer.Name() + "' lists group '" +
                               groups[i]->Name() + "' as channel " + std::to_string(i) + " where '" +
                               expected + "' is expected; channel numbers follow the mixer's order");
    }
}

void AudioManager::CreateChannels(const Engine::AudioMixer& mixer)
{
    const auto& groups = mixer.Groups();
    m_channels.reserve(groups.size());
    // A group's index becomes its channel number, so no group may be skipped here: that would
    // shift the number of every channel after it.
    for (size_t i = 0; i < groups.size(); ++i)
    {
        Engine::GameObject* object = Engine::GameObject::Create(ChannelName(groups[i]->Name(), i));
        Engine::DontDestroyOnLoad(object);
        AudioChannel* channel = object->AddComponent<AudioChannel>();
        channel->Init(groups[i].get());
        m_channels.emplace_back(channel);
    }
}

// An id that is set while the object is gone means the delegate was destroyed and m_delegate
// dangles, so its getters must be reached through this method and not through the member.
AudioManager::IDelegate* AudioManager::Delegate() const
{
    // A delegate that is an engine object may go with its scene; a plain one must outlive us.
    if (!m_delegateObject.Id().IsNull() && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void AudioManager::TransitionTo(Engine::AudioMixerSnapshot* snapshot, const char* which) const
{
    if (!snapshot)
    {
        Engine::Log::Error(std::string("AudioManager: the audio settings have no '") + which + "' snapshot");
        return;
    }
    snapshot->TransitionTo(0.0f);
}

void AudioManager::UpdateChannels()
{
    const IDelegate* del = Delegate();
    if (!del)
        return;
    if (m_musicEnabled && m_sfxEnabled)
        TransitionTo(del->GetAllSnapshot(), "All");
    else if (m_musicEnabled)
        TransitionTo(del->GetMusicSnapshot(), "Music");
    else if (m_sfxEnabled)
        TransitionTo(del->GetSFXSnapshot(), "SFX");
    else
        TransitionTo(del->GetNoneSnapshot(), "None");
}

void AudioManager::SetMusicEnabled(bool enabled)
{
    m_musicEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
    RecordToggle(MUSIC_INTERACTION_NAME, enabled);
}

void AudioManager::SetSFXEnabled(bool enabled)
{
    m_sfxEnabled = enabled;
    UpdateChannels();
    SaveAudioSettings();
    RecordToggle(SFX_INTERACTION_NAME, enabled);
}

void AudioManager::RecordToggle(std::string_view name, bool value) const
{
    using MWAnalytics::Analytics::PlayerInteractionSchema;
    if (MWCore::AnalyticsAccess* analytics = MWCore::Atrium::Analytics())
        analytics->AddEvent(PlayerInteractionSchema(
            std::string(name), PlayerInteractionSchema::InteractionAction::TOGGLED, value));
}

// Both switches are written, whichever one changed; without a core nothing is saved and the
// members alone hold the values.
void AudioManager::SaveAudioSettings()
{
    if (MWCore::CoreAccess* core = MWCore::Atrium::Core())
    {
        core->SetBool(BucketAudio::MUSIC_ENABLED, m_musicEnabled);
        core->SetBool(BucketAudio::SFX_ENABLED, m_sfxEnabled);
    }
}

AudioSoundList* AudioManager::AudioSoundList() const
{
    const IDelegate* del = Delegate();
    return del ? del->GetAudioSoundList() : nullptr;
}

void AudioManager::Play(const AudioClipReference* clipRef, int32_t channel, int32_t delaySamples, bool force,
                        bool looping, std::function<void()> callback, float pitch)
{
    if (!clipRef || !clipRef->Clip())
        return;
    // InRange is tested before indexing, and the channel object itself may be gone, so a valid
    // number can still lead to the positional play.
    AudioChannel* target = InRange(channel) ? m_channels[static_cast<size_t>(channel)].Get() : nullptr;
    if (target)
        target->Play(clipRef, delaySamples, force, looping, std::move(callback), pitch);
    else
        PlayClipAtPoint(clipRef, Engine::Vector3(0.0f));
}

void AudioManager::PlayOneShot(const AudioClipReference* clip, int32_t channel, float volume, float pitch)
{
    if (!clip || !clip->Clip())
        return;
    AudioChannel* target = InRange(channel) ? m_channels[static_cast<size_t>(channel)].Get() : nullptr;
    if (target)
        target->PlayOneShot(clip, volume, pitch);
    else
        PlayClipAtPoint(clip, Engine::Vector3(0.0f));
}

void AudioManager::PlayClipAtPoint(const AudioClipReference* clip, const Engine::Vector3& position)
{
    if (clip && clip->Clip())
        Engine::AudioSource::PlayClipAtPoint(clip->Clip(), position);
}

void AudioManager::Stop(int32_t channel)
{
    if (!InRange(channel))
        return;
    if (AudioChannel* target = m_channels[static_cast<size_t>(channel)].Get())
        target->Stop();
}

AudioChannel* AudioManager::RequireChannel(int32_t channel, const char* operation) const
{
    AudioChannel* target = InRange(channel) ? m_channels[static_cast<size_t>(channel)].Get() : nullptr;
    if (!target)
        Engine::Log::Error(std::string("AudioManager.") + operation + ": no audio channel " +
                           std::to_string(channel) + " (there are " + std::to_string(m_channels.size()) +
                           ")");
    return target;
}

AudioChannel* AudioManager::GetChannel(int32_t channel) const
{
    return RequireChannel(channel, "GetChannel");
}

Engine::AudioSource* AudioManager::GetAudioSourceForChannel(int32_t channel) const
{
    const AudioChannel* target = RequireChannel(channel, "GetAudioSourceForChannel");
    return target ? target->GetAudioSource() : nullptr;
}

void AudioManager::SetLooping(int32_t channel, bool looping)
{
    if (AudioChannel* target = RequireChannel(channel, "SetLooping"))
        target->SetLooping(looping);
}

void AudioManager::SetChannelVolumeInTime(int32_t channel, float volume, float time)
{
    AudioChannel* target = RequireChannel(channel, "SetChannelVolumeInTime");
    if (!target)
        return;
    // This is tested before StopFades, so a refused call leaves a running fade alone.
    if (std::isnan(volume))
    {
        Engine::Log::Error("AudioManager.SetChannelVolumeInTime: the volume of channel " +
                           std::to_string(channel) + " is not a number");
        return;
    }
    Engine::AudioSource* source = target->GetAudioSource();
    if (!source)
        return;
    // An older fade left running would write its own volume each frame and fight the new value.
    target->StopFades();
    // The negated comparison also catches a time that is not a number, with which a fade would
    // never reach its end; an infinite time would not either.
    if (!(time > 0.0f) || !std::isfinite(time))
    {
        source->SetVolume(volume);
        return;
    }
    if (MWCore::Utils::CoroutineHelper* host = MWCore::Utils::CoroutineHelper::Instance())
        target->TrackVolumeFade(host->Run(VolumeFade(source, volume, time)));
}

void AudioManager::PauseChannel(int32_t channel, float time)
{
    if (AudioChannel* target = RequireChannel(channel, "PauseChannel"))
        target->Pause(time);
}

void AudioManager::UnpauseChannel(int32_t channel, float time)
{
    if (AudioChannel* target = RequireChannel(channel, "UnpauseChannel"))
        target->Unpause(time);
}

void AudioManager::MuteForAds()
{
    if (const IDelegate* del = Delegate())
        TransitionTo(del->GetNoneSnapshot(), "None");
}

void AudioManager::HandleAdStartedShow()
{
    MuteForAds();
}

// The result is ignored: whatever the outcome of the video, the switches decide what is heard
// again.
void AudioManager::HandleAdShown(MWCore::AdsManager::VideoResult /*s*/)
{
    UpdateChannels();
}

void AudioManager::HandleAdFailedShow()
{
    UpdateChannels();
}

} // namespace MWAudio
