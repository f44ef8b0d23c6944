#pragma once

namespace Engine
{

// Gives the authored name of the audio source to the registry, and lets Resources load WAV
// clips: Resources::Load<AudioClip>("Sounds/Shot") reads Resources/Sounds/Shot.wav. Safe to call
// more than once.
void RegisterAudioComponents();

} // namespace Engine
