/*
 * Checks the gameplay event hub through a table that pairs each payload-free event with the
 * function that should raise it. One test subscribes to every row, then sends them one at a time
 * and looks at which names were heard. The event that carries a pointer is tested separately,
 * because its listeners take an argument. The last test shows that subscriptions, which live on
 * hub-wide events and not on an object of the test, are gone after a world reset.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/Events/GameplayEvents.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using GameplayEventsTest = Squad::Testing::TestWorld;

// One row of the table. The event is held by reference, so copying a row into the vector still
// leaves it bound to the hub's own event, and a subscription made through the row is heard by the
// real send.
struct HubEvent
{
    const char* name;
    Engine::Event<>& event;
    void (*send)();
};

// Both tests loop over this list, so a new payload-free event is covered once it has a row here.
std::vector<HubEvent> PayloadFreeEvents()
{
    return {
        {"DummyEvent", GameplayEvents::DummyEvent, &GameplayEvents::SendDummyEvent},
        {"LevelComplete", GameplayEvents::LevelComplete, &GameplayEvents::SendLevelCompleteEvent},
        {"StageComplete", GameplayEvents::StageComplete, &GameplayEvents::SendStageCompleteEvent},
        {"GameOver", GameplayEvents::GameOver, &GameplayEvents::SendGameOverEvent},
        {"RestartedGame", GameplayEvents::RestartedGame, &GameplayEvents::SendRestartGameEvent},
        {"GameStarted", GameplayEvents::GameStarted, &GameplayEvents::SendGameStartedEvent},
        {"LevelGeneratedEvent", GameplayEvents::LevelGeneratedEvent,
         &GameplayEvents::SendLevelGeneratedEvent},
    };
}

TEST_F(GameplayEventsTest, EachSendRaisesItsOwnEventOnly)
{
    const std::vector<HubEvent> events = PayloadFreeEvents();
    std::vector<std::string> heard;
    // The name is captured by value because the loop variable is gone when the listener runs.
    for (const HubEvent& e : events)
        e.event.Subscribe([&heard, name = e.name] { heard.emplace_back(name); });

    for (const HubEvent& e : events)
    {
        // Emptied before each send, so comparing with a one-name list catches a missing call, a
        // second call and a call to another event's listener.
        heard.clear();
        e.send();
        EXPECT_EQ(heard, std::vector<std::string>{e.name}) << "sending " << e.name;
    }

    // The smallest class that implements the interface; the test compares its address and calls
    // none of its methods.
    struct Rewardable : IProgressRewardable
    {
        bool HasUnlockedAllProgressRewardItems() override { return false; }
        InventoryItemData* GetNextProgressRewardUnlock() override { return nullptr; }
        void UnlockItemWithClientId(const std::string&, bool) override {}
        void SkipItemWithClientId(const std::string&) override {}
    } rewardable;
    IProgressRewardable* received = nullptr;
    GameplayEvents::NewProgressRewardable.Subscribe([&](IProgressRewardable* r) { received = r; });
    // The last pass of the loop left a name in the list, which would fail the check for emptiness
    // below.
    heard.clear();
    GameplayEvents::SendNewProgressRewardable(&rewardable);
    EXPECT_EQ(received, &rewardable);
    EXPECT_TRUE(heard.empty());
}

TEST_F(GameplayEventsTest, AWorldResetLeavesNoListener)
{
    int calls = 0;
    for (const HubEvent& e : PayloadFreeEvents())
        e.event.Subscribe([&calls] { ++calls; });
    GameplayEvents::NewProgressRewardable.Subscribe([&calls](IProgressRewardable*) { ++calls; });

    World().Reset();
    // The rows are built again after the reset, and every listener shares one counter, so a single
    // survivor is enough to make it non-zero.
    for (const HubEvent& e : PayloadFreeEvents())
        e.send();
    GameplayEvents::SendNewProgressRewardable(nullptr);
    EXPECT_EQ(calls, 0);
}
} // namespace
