#pragma once
// Plays a sound effect as a one-shot on the effects channel, at most once per interval per clip:
// a squad of a hundred soldiers fires more shots a second than a player can hear apart, and a
// shell that kills five enemies shows five blasts but needs one bang. The interval counts real
// time, so a paused game does not pile sounds up for its return.
//
// Nothing plays without the core's audio or with the effects switched off.

#include "framework/core/Audio/AudioClipReference.h"

#include <utility>
#include <vector>

class SoundThrottle
{
public:
    // True when the sound was handed to the audio manager.
    static bool TryPlay(const MWAudio::AudioClipReference& sound, float minimumInterval, float volume = 1.0f);

private:
    static void WatchWorldResets();
    // The clip and the real time it last played at; a handful of clips, searched in order.
    static inline std::vector<std::pair<const Engine::AudioClip*, double>> s_lastPlayed;
    static inline bool s_resetHookAdded = false;
};
