#pragma once

namespace MWAudio
{

// Gives the audio service's components and its sound-list settings type their authored names
// (AudioInterface, AudioAutoButton, PlayOneShotAudio, AudioSoundList; AudioChannel too, though
// the manager makes its channels in code). Safe to call more than once.
void RegisterAudioComponents();

} // namespace MWAudio
