/*
 * Turns calls on a component into commands to the shared voice mixer. Each source has an owner
 * number that tags the voices it starts, so calls by owner reach the main voice and the one-shots
 * together, while m_voice names the main voice alone. A start copies gain, pitch and group slot
 * into a VoiceStart, and later setters push their changes to voices already running.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{
// Numbers count up from 1 and are not handed out again, so two sources do not share voices.
uint64_t NextOwner()
{
    static uint64_t s_lastOwner = 0; // 0 is "no owner"
    return ++s_lastOwner;
}

float Clamped(float value, float low, float high)
{
    // std::clamp would let NaN through, so non-finite input becomes low; positive infinity gives
    // low too, not high.
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}
} // namespace

AudioSource::AudioSource() : m_owner(NextOwner()) {}

void AudioSource::Reflect(Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_clip", m_clip);
    fields.Field("m_volume", m_volume);
    fields.Field("m_pitch", m_pitch);
    fields.Field("m_loop", m_loop);
    fields.Field("m_playOnAwake", m_playOnAwake);
    fields.Field("m_mute", m_mute);
    fields.Field("m_outputGroup", m_outputGroup);
    // Reading writes the fields directly and skips the setters, so their ranges are enforced here.
    if (fields.IsReading())
    {
        m_volume = Clamped(m_volume, 0.0f, 1.0f);
        m_pitch = Clamped(m_pitch, 0.0f, MAX_PITCH);
    }
}

void AudioSource::OnEnable()
{
    // Registered before Play, so that the frame step that moves playback on and frees ended voices
    // is in place.
    AudioSystem::Get().EnsureRegistered();
    if (m_playOnAwake && Clip())
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

bool AudioSource::CanPlay(const char* what) const
{
    if (IsLive())
        return true;
    const GameObject* owner = GetGameObject();
    Log::Warning(std::string("AudioSource on '") + (owner ? owner->Name() : std::string("?")) + "': " + what +
                 " ignored, the source is disabled or its object is inactive");
    return false;
}

int32_t AudioSource::GroupSlot() const
{
    // A group found here returns its slot even when that is -1; the name is not tried then.
    if (const AudioMixerGroup* group = m_outputMixerGroup.Get())
        return group->Slot();
    if (const AudioMixerGroup* named = AudioSystem::Get().FindGroup(m_outputGroup))
        return named->Slot();
    return -1;
}

VoiceStart AudioSource::MakeStart(AudioClip& clip) const
{
    VoiceStart start;
    start.samples = clip.Samples();
    start.owner = m_owner;
    start.gain = Gain();
    start.pitch = m_pitch;
    start.group = GroupSlot();
    return start;
}

void AudioSource::StartMain(double delaySeconds)
{
    AudioClip* clip = Clip();
    if (!clip)
        return;
    VoiceMixer& voices = AudioSystem::Get().Voices();
    voices.Stop(m_voice);
    // Play resumes a paused source: its one-shots go on too.
    voices.SetOwnerPaused(m_owner, false);
    VoiceStart start = MakeStart(*clip);
    start.loop = m_loop;
    // The delay is counted in output frames: 0.5 s at 44100 Hz waits 22050 frames.
    start.delayFrames = static_cast<int64_t>(std::llround(delaySeconds * voices.OutputFrequency()));
    m_voice = voices.Start(start);
    // The frame count keeps an empty clip from being reported as a lack of voices.
    if (!m_voice.IsValid() && clip->Frames() > 0)
        Log::Warning("AudioSource on '" + GetGameObject()->Name() + "': every voice is busy; '" +
                     clip->Name() + "' was not played");
}

void AudioSource::Play()
{
    if (CanPlay("Play"))
        StartMain(0.0);
}

// A NaN, infinite or negative delay starts the clip at once.
void AudioSource::PlayDelayed(float seconds)
{
    if (CanPlay("PlayDelayed"))
        StartMain(std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0);
}

// The voice id is not kept, so a one-shot can be changed later only through the owner number.
void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    if (!CanPlay("PlayOneShot"))
        return;
    if (!clip)
    {
        Log::Error("AudioSource on '" + GetGameObject()->Name() + "': PlayOneShot without a clip");
        return;
    }
    VoiceStart start = MakeStart(*clip);
    // Kept apart from the gain, which SetVolume and SetMute replace for all voices of this owner.
    start.scale = Clamped(volumeScale, 0.0f, 1.0f);
    if (!AudioSystem::Get().Voices().Start(start).IsValid() && clip->Frames() > 0)
        Log::Warning("AudioSource on '" + GetGameObject()->Name() + "': every voice is busy; '" +
                     clip->Name() + "' was not played");
}

void AudioSource::Stop()
{
    AudioSystem::Get().Voices().StopOwner(m_owner);
    m_voice = VoiceId{};
}

void AudioSource::Pause()
{
    AudioSystem::Get().Voices().SetOwnerPaused(m_owner, true);
}

void AudioSource::UnPause()
{
    AudioSystem::Get().Voices().SetOwnerPaused(m_owner, false);
}

bool AudioSource::IsPlaying() const
{
    const VoiceState state = AudioSystem::Get().Voices().State(m_voice);
    return state.active && !state.paused;
}

bool AudioSource::IsPaused() const
{
    return AudioSystem::Get().Voices().State(m_voice).paused;
}

float AudioSource::Time() const
{
    const AudioClip* clip = Clip();
    const VoiceState state = AudioSystem::Get().Voices().State(m_voice);
    if (!clip || !state.active)
        return 0.0f;
    // The position is in clip frames: 66150 at 44100 Hz reads 1.5 s.
    return static_cast<float>(state.position / clip->Frequency());
}

void AudioSource::SetTime(float seconds)
{
    if (const AudioClip* clip = Clip())
        AudioSystem::Get().Voices().Seek(m_voice, static_cast<double>(seconds) * clip->Frequency());
}

void AudioSource::SetClip(AudioClip* clip)
{
    if (clip == Clip())
        return;
    // Goes by voice id, since one-shots do not depend on m_clip and may play on.
    AudioSystem::Get().Voices().Stop(m_voice);
    m_voice = VoiceId{};
    m_clip.id = clip ? clip->GetObjectId() : ObjectId{};
    // The old path would otherwise still name the previous clip.
    m_clip.path.clear();
}

void AudioSource::SetVolume(float volume)
{
    m_volume = Clamped(volume, 0.0f, 1.0f);
    // Sends Gain() and not m_volume, so a muted source stays silent and the new volume is heard
    // once it is unmuted.
    AudioSystem::Get().Voices().SetOwnerGain(m_owner, Gain());
}

void AudioSource::SetPitch(float pitch)
{
    m_pitch = Clamped(pitch, 0.0f, MAX_PITCH);
    AudioSystem::Get().Voices().SetOwnerPitch(m_owner, m_pitch);
}

void AudioSource::SetLoop(bool loop)
{
    m_loop = loop;
    // One-shots are started without the loop flag, so this addresses the main voice alone.
    AudioSystem::Get().Voices().SetLoop(m_voice, loop);
}

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    AudioSystem::Get().Voices().SetOwnerGain(m_owner, Gain());
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group)
{
    m_outputMixerGroup = group;
    AudioSystem::Get().Voices().SetOwnerGroup(m_owner, GroupSlot());
}

void AudioSource::SetOutputGroupName(std::string name)
{
    m_outputGroup = std::move(name);
    // Sends the resolved slot: while a group is set directly, a new name does not change the
    // routing.
    AudioSystem::Get().Voices().SetOwnerGroup(m_owner, GroupSlot());
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume)
{
    AudioSystem::Get().PlayClipAtPoint(clip, position, volume);
}

} // namespace Engine
