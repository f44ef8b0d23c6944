/*
 * Keeps one list of last play times for all callers, keyed by clip address, so different
 * components playing the same clip hold each other back.
 */
#include "game/Audio/SoundThrottle.h"

#include "framework/core/Atrium/Atrium.h"
#include "framework/core/Audio/AudioAccess.h"
#include "framework/core/Audio/AudioManager.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

void SoundThrottle::WatchWorldResets()
{
    if (s_resetHookAdded)
        return;
    s_resetHookAdded = true;
    // The list is static and would otherwise outlast the world; the flag keeps the hook from being
    // added twice.
    Engine::World::Get().AddResetHook([] { s_lastPlayed.clear(); });
}

bool SoundThrottle::TryPlay(const MWAudio::AudioClipReference& sound, float minimumInterval, float volume)
{
    const Engine::AudioClip* clip = sound.Clip();
    MWCore::AudioAccess* audio = MWCore::Atrium::Audio();
    if (!clip || !audio || !audio->SFXEnabled())
        return false;
    WatchWorldResets();
    const double now = Engine::Time::UnscaledElapsed();
    auto entry = std::find_if(s_lastPlayed.begin(), s_lastPlayed.end(),
                              [clip](const auto& played) { return played.first == clip; });
    // With an interval of 0.05, a clip played at 10.00 is refused at 10.03 and plays at 10.06. A
    // refusal leaves the stored time alone, so steady requests cannot silence a clip for good.
    if (entry != s_lastPlayed.end() && now - entry->second < std::max(minimumInterval, 0.0f))
        return false;
    if (entry == s_lastPlayed.end())
        entry = s_lastPlayed.insert(s_lastPlayed.end(), {clip, now});
    entry->second = now;
    const float gain = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    audio->PlayOneShotSFX(&sound, gain, MWAudio::AudioManager::CHANNEL_SFX, 1.0f);
    return true;
}
