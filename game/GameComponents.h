#pragma once
// Registers the game's authored component types with the ComponentRegistry. The app and the
// test worlds call it once at start-up, after the frameworks'; calling it again is harmless.

void RegisterGameComponents();
