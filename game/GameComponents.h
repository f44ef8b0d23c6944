#pragma once
// Registers the game's authored component types with the ComponentRegistry. The app and the
// test worlds call it once at start-up, after the frameworks'; calling it again is harmless.

void RegisterGameComponents();

// Every layer's component types, engine first: what the app and the game's test worlds and
// benchmarks need before they load a scene or a template.
void RegisterAllComponents();
