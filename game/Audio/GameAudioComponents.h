#pragma once
// Registers the game's sound components (effect sounds, the rescue cue, the music).

void RegisterGameAudioComponents();
