#include "platform/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Listeners that write their name into a shared call log, so that tests can check who was
// called and in which order.
class Recorder
{
public:
    Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnEvent() { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

using Log = std::vector<std::string>;

class EventTest : public testing::Test
{
protected:
    Engine::Delegate<> Listener(Recorder& recorder) { return {&recorder, &Recorder::OnEvent}; }
    // Sends once and returns who was called.
    Log SendAndCollect()
    {
        m_log.clear();
        m_event.Send();
        return m_log;
    }

    Log m_log;
    Engine::Event<> m_event;
    Recorder m_a{m_log, "A"};
    Recorder m_b{m_log, "B"};
    Recorder m_c{m_log, "C"};
};

TEST_F(EventTest, SendWithoutListenersDoesNothing)
{
    EXPECT_NO_THROW(m_event.Send());
    m_event += Listener(m_a);
    m_event -= Listener(m_a);
    EXPECT_NO_THROW(m_event.Send());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(EventTest, SendsInSubscriptionOrderAndCountsDuplicates)
{
    m_event.Subscribe(&m_b, &Recorder::OnEvent);
    m_event += Listener(m_a);
    m_event += Listener(m_b);
    EXPECT_EQ(m_event.Count(), 3u);
    EXPECT_EQ(SendAndCollect(), (Log{"B", "A", "B"}));
}

TEST_F(EventTest, UnsubscribeRemovesOnlyTheMostRecentEqualEntry)
{
    m_event += Listener(m_a);
    m_event += Listener(m_b);
    m_event += Listener(m_a);

    EXPECT_TRUE(m_event.Unsubscribe(&m_a, &Recorder::OnEvent));
    EXPECT_EQ(SendAndCollect(), (Log{"A", "B"}));
    EXPECT_TRUE(m_event.Contains(Listener(m_a)));

    m_event -= Listener(m_a);
    EXPECT_EQ(SendAndCollect(), (Log{"B"}));
    EXPECT_FALSE(m_event.Contains(Listener(m_a)));
}

TEST_F(EventTest, UnsubscribingWhatIsNotThereChangesNothing)
{
    m_event += Listener(m_a);
    m_event += Listener(m_b);
    auto lambda = [] {};
    m_event += lambda;

    EXPECT_FALSE(m_event.Unsubscribe(Listener(m_c)));
    EXPECT_FALSE(m_event.Unsubscribe(lambda)); // a new delegate, not the one subscribed
    EXPECT_FALSE(m_event.Unsubscribe({}));
    EXPECT_EQ(m_event.Count(), 3u);
    EXPECT_EQ(SendAndCollect(), (Log{"A", "B"}));
}

TEST_F(EventTest, EmptyDelegateIsNotSubscribed)
{
    m_event += nullptr;
    m_event.Subscribe(static_cast<Recorder*>(nullptr), &Recorder::OnEvent);
    EXPECT_EQ(m_event.Count(), 0u);
    EXPECT_NO_THROW(m_event.Send());
}

TEST_F(EventTest, LambdaListenerUnsubscribesThroughTheReturnedDelegate)
{
    int calls = 0;
    const Engine::Delegate<> token = m_event.Subscribe([&calls] { ++calls; });
    m_event.Send();
    EXPECT_TRUE(m_event.Unsubscribe(token));
    m_event.Send();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, ListenerRemovedDuringSendIsStillCalledInThatSend)
{
    m_event += [this] { m_event -= Listener(m_b); };
    m_event += Listener(m_b);

    EXPECT_EQ(SendAndCollect(), (Log{"B"}));
    EXPECT_EQ(SendAndCollect(), (Log{}));
}

TEST_F(EventTest, ListenerAddedDuringSendWaitsForTheNextSend)
{
    bool added = false;
    m_event += Listener(m_a);
    m_event += [&]
    {
        if (!added)
            m_event += Listener(m_c);
        added = true;
    };

    EXPECT_EQ(SendAndCollect(), (Log{"A"}));
    EXPECT_EQ(SendAndCollect(), (Log{"A", "C"}));
}

TEST_F(EventTest, ClearDuringSendFinishesThatSend)
{
    m_event += [this] { m_event.Clear(); };
    m_event += Listener(m_a);

    EXPECT_EQ(SendAndCollect(), (Log{"A"}));
    EXPECT_EQ(m_event.Count(), 0u);
    EXPECT_EQ(SendAndCollect(), (Log{}));
}

TEST_F(EventTest, ListenerThatUnsubscribesItselfStaysAliveUntilItReturns)
{
    // The lambda's captures are destroyed with its last copy; if the running send did not
    // hold the list, this would read freed memory (caught by the sanitizer build).
    auto name = std::make_shared<std::string>("self");
    Engine::Delegate<> self;
    self = Engine::Delegate<>(
        [this, name, &self]
        {
            m_event -= self;
            self = {};
            m_log.push_back(*name);
        });
    m_event += self;
    name.reset();

    EXPECT_EQ(SendAndCollect(), (Log{"self"}));
    EXPECT_EQ(m_event.Count(), 0u);
}

TEST_F(EventTest, ClearReleasesListenersAfterTheEventIsEmpty)
{
    // The lambda owns a unit whose destructor unsubscribes the unit's own listener: clearing
    // the event releases the lambda, which changes the event again in the middle of the clear.
    struct Unit
    {
        Unit(Engine::Event<>& event, Log& log) : m_event(event), m_recorder(log, "unit")
        {
            m_event.Subscribe(&m_recorder, &Recorder::OnEvent);
        }
        ~Unit() { m_event.Unsubscribe(&m_recorder, &Recorder::OnEvent); }
        Engine::Event<>& m_event;
        Recorder m_recorder;
    };
    auto unit = std::make_shared<Unit>(m_event, m_log);
    const std::weak_ptr<Unit> watch = unit;
    m_event += [unit] {};
    unit.reset();
    m_event += Listener(m_a);
    ASSERT_EQ(m_event.Count(), 3u); // unit, owner, A

    m_event.Clear();

    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(m_event.Count(), 0u);
    EXPECT_EQ(SendAndCollect(), (Log{}));
    m_event += Listener(m_b);
    EXPECT_EQ(SendAndCollect(), (Log{"B"}));
}

TEST_F(EventTest, ReentrantSendUsesTheListAsChangedSoFar)
{
    int depth = 0;
    m_event += [&]
    {
        m_log.push_back("A" + std::to_string(depth));
        if (depth > 0)
            return;
        m_event -= Listener(m_b); // the inner send already misses B, the outer one still has it
        ++depth;
        m_event.Send();
        --depth;
    };
    m_event += Listener(m_b);

    EXPECT_EQ(SendAndCollect(), (Log{"A0", "A1", "B"}));
    EXPECT_EQ(SendAndCollect(), (Log{"A0", "A1"}));
}

TEST_F(EventTest, ThrowingListenerStopsTheSendAndReachesTheSender)
{
    m_event += Listener(m_a);
    m_event += [] { throw std::runtime_error("listener failed"); };
    m_event += Listener(m_c);

    m_log.clear();
    EXPECT_THROW(m_event.Send(), std::runtime_error);
    EXPECT_EQ(m_log, (Log{"A"}));
    EXPECT_EQ(m_event.Count(), 3u);

    // The failed send released its hold on the list: a change now happens in place and the
    // next send sees it.
    m_event.Clear();
    m_event += Listener(m_b);
    EXPECT_EQ(SendAndCollect(), (Log{"B"}));
}

TEST_F(EventTest, ListenerMayDestroyTheEventDuringASend)
{
    auto owned = std::make_unique<Engine::Event<>>();
    *owned += [&owned] { owned.reset(); };
    *owned += Listener(m_a);

    Engine::Event<>* raw = owned.get();
    m_log.clear();
    raw->Send();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(m_log, (Log{"A"}));
}

TEST(EventPayloadTest, EveryListenerReceivesTheArguments)
{
    Engine::Event<int, const std::string&> event;
    std::vector<std::string> seen;
    event += [&seen](int number, const std::string& text) { seen.push_back(text + std::to_string(number)); };
    event += [&seen](int number, const std::string& text) { seen.push_back(std::to_string(number) + text); };

    event.Send(7, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"x7", "7x"}));
}

// The pattern every game listener follows: subscribe a member function when created,
// unsubscribe it when destroyed. Other listeners of the same class are left alone.
TEST(EventListenerLifetimeTest, DestroyedListenerIsNoLongerCalled)
{
    struct Unit
    {
        Unit(Engine::Event<int>& event, int& total) : m_event(event), m_total(total)
        {
            m_event.Subscribe(this, &Unit::OnHit);
        }
        ~Unit() { m_event.Unsubscribe(this, &Unit::OnHit); }
        void OnHit(int damage) { m_total += damage; }

        Engine::Event<int>& m_event;
        int& m_total;
    };

    Engine::Event<int> hit;
    int first = 0;
    int second = 0;
    auto unitA = std::make_unique<Unit>(hit, first);
    Unit unitB(hit, second);

    hit.Send(2);
    unitA.reset();
    hit.Send(3);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(hit.Count(), 1u);
}

TEST(EventRegistryTest, ClearAllEmptiesStaticEventsOnly)
{
    const size_t registeredBefore = Engine::EventRegistry::RegisteredCount();
    int calls = 0;
    Engine::Event<> local;
    local += [&calls] { ++calls; };
    {
        Engine::Event<> gone{Engine::EventScope::STATIC};
        gone += [&calls] { ++calls; };
        EXPECT_EQ(Engine::EventRegistry::RegisteredCount(), registeredBefore + 1);
    }
    EXPECT_EQ(Engine::EventRegistry::RegisteredCount(), registeredBefore); // unregistered on destruction

    Engine::Event<> first{Engine::EventScope::STATIC};
    Engine::Event<int> second{Engine::EventScope::STATIC};
    first += [&calls] { ++calls; };
    second += [&calls](int) { ++calls; };
    EXPECT_EQ(Engine::EventRegistry::RegisteredCount(), registeredBefore + 2);

    Engine::EventRegistry::ClearAll();

    EXPECT_EQ(first.Count(), 0u);
    EXPECT_EQ(second.Count(), 0u);
    EXPECT_EQ(local.Count(), 1u);
    EXPECT_EQ(Engine::EventRegistry::RegisteredCount(), registeredBefore + 2); // still registered
    first += [&calls] { ++calls; };
    Engine::EventRegistry::ClearAll();
    EXPECT_EQ(first.Count(), 0u);
}

TEST(EventRegistryTest, ClearAllSurvivesEventsDestroyedByAReleasedListener)
{
    // Releasing the lambda held by `owner` destroys one event registered before it and one
    // after it. The walk must not call into the destroyed one, nor skip `last`.
    using EventPtr = std::unique_ptr<Engine::Event<>>;
    struct DestroyOnRelease
    {
        DestroyOnRelease(EventPtr& a, EventPtr& b) : m_a(a), m_b(b) {}
        ~DestroyOnRelease()
        {
            m_a.reset();
            m_b.reset();
        }
        EventPtr& m_a;
        EventPtr& m_b;
    };
    const size_t registeredBefore = Engine::EventRegistry::RegisteredCount();
    auto early = std::make_unique<Engine::Event<>>(Engine::EventScope::STATIC);
    Engine::Event<> owner{Engine::EventScope::STATIC};
    auto late = std::make_unique<Engine::Event<>>(Engine::EventScope::STATIC);
    Engine::Event<> last{Engine::EventScope::STATIC};
    auto releaser = std::make_shared<DestroyOnRelease>(early, late);
    owner += [releaser] {};
    releaser.reset();
    *late += [] {};
    last += [] {};

    Engine::EventRegistry::ClearAll();

    EXPECT_EQ(early, nullptr);
    EXPECT_EQ(late, nullptr);
    EXPECT_EQ(owner.Count(), 0u);
    EXPECT_EQ(last.Count(), 0u);
    EXPECT_EQ(Engine::EventRegistry::RegisteredCount(), registeredBefore + 2);
}

} // namespace
