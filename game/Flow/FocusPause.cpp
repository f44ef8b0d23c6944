/*
 * Combines the focus and pause notifications into one hold on the time scale and the music
 * channel. Each notification updates its own flag and calls Refresh, which acts just when the
 * combined result changes.
 */
#include "game/Flow/FocusPause.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioChannel.h"
#include "framework/core/Audio/AudioManager.h"
#include "platform/scene/Time.h"

namespace
{
MWAudio::AudioChannel* FocusPauseMusicChannel()
{
    MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    const MWAudio::AudioManager* manager = audio ? audio->Manager() : nullptr;
    if (!manager || manager->ChannelCount() <= MWAudio::AudioManager::CHANNEL_MUSIC)
        return nullptr; // no music channel: nothing to pause
    return manager->GetChannel(MWAudio::AudioManager::CHANNEL_MUSIC);
}
} // namespace

void FocusPause::OnApplicationFocus(bool focused)
{
    m_unfocused = !focused;
    Refresh();
}

void FocusPause::OnApplicationPause(bool paused)
{
    m_paused = paused;
    Refresh();
}

void FocusPause::OnDestroy()
{
    if (m_holding)
        Release();
}

void FocusPause::Refresh()
{
    // If focus goes and then a pause arrives, Hold runs once. Ending the pause alone releases
    // nothing while focus is still gone.
    const bool hold = m_unfocused || m_paused;
    if (hold && !m_holding)
        Hold();
    else if (!hold && m_holding)
        Release();
}

void FocusPause::Hold()
{
    m_holding = true;
    // This must be read before the scale is set to 0. A second Hold without a Release would save
    // that 0 and lose the real value, which m_holding prevents.
    m_timeScaleBefore = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0.0f);
    MWAudio::AudioChannel* music = FocusPauseMusicChannel();
    // Music that was already paused is not marked, so Release leaves it paused.
    m_musicPausedHere = music && !music->GetChannelPaused();
    if (m_musicPausedHere)
        music->Pause(0.0f);
}

void FocusPause::Release()
{
    m_holding = false;
    // A time scale set by someone else during the hold is theirs to keep.
    if (Engine::Time::TimeScale() == 0.0f)
        Engine::Time::SetTimeScale(m_timeScaleBefore);
    if (m_musicPausedHere)
        if (MWAudio::AudioChannel* music = FocusPauseMusicChannel())
            music->Unpause(0.0f);
    m_musicPausedHere = false;
}
