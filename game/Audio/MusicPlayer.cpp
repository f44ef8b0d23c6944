/*
 * Retries until both an audio access and a track exist: Start() makes the first attempt and
 * Update() repeats it each frame until m_started is set. From then on nothing is requested again,
 * and OnDestroy() stops the channel only if this player had started it.
 */
#include "game/Audio/MusicPlayer.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"
#include "framework/core/Audio/AudioSoundList.h"
#include "platform/scene/Fields.h"

void MusicPlayer::Reflect(Engine::Fields& fields)
{
    Behaviour::Reflect(fields);
    fields.Field("m_music", m_music);
}

void MusicPlayer::Start()
{
    TryStart();
}

void MusicPlayer::Update()
{
    if (!m_started)
        TryStart();
}

void MusicPlayer::OnDestroy()
{
    if (!m_started)
        return;
    if (MWCore::AudioAccess* audio = MWCore::Atrium::Audio())
        audio->Stop(MWAudio::AudioManager::CHANNEL_MUSIC);
}

const MWAudio::AudioClipReference* MusicPlayer::Track() const
{
    if (m_music.Clip())
        return &m_music;
    const MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    const MWAudio::AudioSoundList* sounds = audio ? audio->AudioSoundList() : nullptr;
    // A list whose MusicMain has no clip counts as no track, which keeps TryStart() waiting.
    return sounds && sounds->MusicMain.Clip() ? &sounds->MusicMain : nullptr;
}

void MusicPlayer::TryStart()
{
    MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    const MWAudio::AudioClipReference* track = Track();
    if (!audio || !track)
        return;
    m_started = true;
    audio->PlayMusic(track, 0, true, true, {}, MWAudio::AudioManager::CHANNEL_MUSIC);
}
