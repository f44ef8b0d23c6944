/*
 * Registers the three sound behaviours, each under its own class name, the name by which the
 * registry knows it from then on.
 */
#include "game/Audio/GameAudioComponents.h"

#include "game/Audio/EffectSound.h"
#include "game/Audio/MusicPlayer.h"
#include "game/Audio/RescueCue.h"
#include "platform/assets/ComponentRegistry.h"

void RegisterGameAudioComponents()
{
    using Engine::ComponentRegistry;
    ComponentRegistry::RegisterSingle<EffectSound>("EffectSound");
    ComponentRegistry::RegisterSingle<RescueCue>("RescueCue");
    ComponentRegistry::RegisterSingle<MusicPlayer>("MusicPlayer");
}
