#pragma once
// The ghost leader switch of the settings pop-up, kept in the save store (BucketGhosts; on by
// default) and announced when it changes, so that a ghost on screen goes or comes at once.

#include "platform/events/Event.h"

class GhostLeaderSettings
{
public:
    GhostLeaderSettings() = delete;

    static bool Enabled();
    // Saves at once: a switch flipped just before the game is closed is kept.
    static void SetEnabled(bool enabled);

    static inline Engine::Event<bool> Changed{Engine::EventScope::STATIC};
};
