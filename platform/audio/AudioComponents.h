#pragma once

namespace Engine
{

// Gives the authored name of the audio source to the registry, and lets Resources load WAV
// clips and mixers: Resources::Load<AudioClip>("Sounds/Shot") reads Resources/Sounds/Shot.wav,
// Resources::Load<AudioMixer>("Audio/GameMixer") reads Resources/Audio/GameMixer.mixer.json.
// Safe to call more than once.
void RegisterAudioComponents();

} // namespace Engine
