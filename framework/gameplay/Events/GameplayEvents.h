#pragma once
// The game's stage milestones, announced to whoever listens. Each event is a static list of
// callbacks: subscribe with GameplayEvents::GameStarted.Subscribe(this, &Enemy::OnGameStarted)
// when the listener is created and unsubscribe the same way when it is destroyed. A send calls
// the listeners subscribed when it began, in order; a listener that throws stops the send and
// the exception reaches the sender. A world reset empties every event.
//
// The hub sits in the gameplay framework because framework listeners (the bank, the upgrade
// buttons, the splash screen) need it; it keeps the game's global namespace.

#include "framework/gameplay/Events/IProgressRewardable.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <string>

class GameplayEvents
{
public:
    // The callback types of the hub; only BasicDelegate carries an event in this game.
    using BasicDelegate = Engine::Delegate<>;
    using IntDelegate = Engine::Delegate<int32_t>;
    using StringDelegate = Engine::Delegate<const std::string&>;
    using BoolDelegate = Engine::Delegate<bool>;
    using FloatDelegate = Engine::Delegate<float>;
    using LongDelegate = Engine::Delegate<int64_t>;
    using ProgressRewardableDelegate = Engine::Delegate<IProgressRewardable*>;

    GameplayEvents() = delete;

    static inline Engine::Event<> DummyEvent{Engine::EventScope::STATIC};
    static inline Engine::Event<> LevelComplete{Engine::EventScope::STATIC};
    static inline Engine::Event<> StageComplete{Engine::EventScope::STATIC};
    static inline Engine::Event<> GameOver{Engine::EventScope::STATIC};
    static inline Engine::Event<> RestartedGame{Engine::EventScope::STATIC};
    static inline Engine::Event<> GameStarted{Engine::EventScope::STATIC};
    static inline Engine::Event<> LevelGeneratedEvent{Engine::EventScope::STATIC};
    static inline Engine::Event<IProgressRewardable*> NewProgressRewardable{Engine::EventScope::STATIC};

    static void SendDummyEvent() { DummyEvent.Send(); }
    static void SendLevelCompleteEvent() { LevelComplete.Send(); }
    static void SendStageCompleteEvent() { StageComplete.Send(); }
    static void SendGameOverEvent() { GameOver.Send(); }
    static void SendRestartGameEvent() { RestartedGame.Send(); }
    static void SendGameStartedEvent() { GameStarted.Send(); }
    static void SendLevelGeneratedEvent() { LevelGeneratedEvent.Send(); }
    static void SendNewProgressRewardable(IProgressRewardable* progressRewardable)
    {
        NewProgressRewardable.Send(progressRewardable);
    }
};
