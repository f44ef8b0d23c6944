#pragma once
// The core progress manager's milestones: a level completed, a stage started. Listeners
// subscribe to the events directly (GameCoreEvents::LevelCompleted.Subscribe(this, &X::OnIt));
// the send operations are what the progress manager calls.

#include "platform/events/Event.h"

namespace MWGameCore::Events
{

class GameCoreEvents
{
public:
    using BasicDelegate = Engine::Delegate<>;

    GameCoreEvents() = delete;

    static inline Engine::Event<> LevelCompleted{Engine::EventScope::STATIC};
    static inline Engine::Event<> GameStageStarted{Engine::EventScope::STATIC};

    static void SendLevelCompletedEvent() { LevelCompleted.Send(); }
    static void SendGameStageStartedEvent() { GameStageStarted.Send(); }
};

} // namespace MWGameCore::Events
