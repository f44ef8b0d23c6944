#pragma once
// Plays the game's music in a loop on the music channel from the start, for as long as the main
// scene lives. m_music names the track; left empty, the sound list's MusicMain plays. The music
// switch of the settings silences it through the mixer (the audio manager's snapshots), so the
// track keeps its place while it is off.

#include "framework/core/Audio/AudioClipReference.h"
#include "platform/scene/Behaviour.h"

class MusicPlayer : public Engine::Behaviour
{
public:
    void Reflect(Engine::Fields& fields) override;

    bool IsStarted() const { return m_started; }

protected:
    // The core's audio is made by the start-up's Awake; should it come later, the next frames
    // try again.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TryStart();
    const MWAudio::AudioClipReference* Track() const;

    MWAudio::AudioClipReference m_music;
    bool m_started = false;
};
