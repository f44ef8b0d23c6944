/*
 * Pins down how participants are ranked and when the ranking is allowed to move. Participants
 * enter the manager's list by being created, but changes to their points only ask for a sort; the
 * sort and its single announcement come with the next frame's late update. The tests therefore
 * change points, run a frame, and then read the order back. Removal works differently: it closes
 * the gap in the positions at once and announces nothing.
 */
#include "support/TestWorld.h"

#include "framework/gameplay/Ranking/RankedPlayer.h"
#include "framework/gameplay/Ranking/RankingManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <limits>
#include <string>
#include <vector>

using MWGameplay::RankedPlayer;
using MWGameplay::RankingManager;

namespace
{
class RankingManagerTest : public Squad::Testing::TestWorld
{
protected:
    // Init has to come before SetPoints, because Init puts the points back to 0. The participant
    // is not registered by hand: creating the component is enough to enter the ranking.
    RankedPlayer* Add(const std::string& name, int32_t points, bool isPlayer = false)
    {
        auto* player = Engine::GameObject::Create(name)->AddComponent<RankedPlayer>();
        player->Init(name, isPlayer);
        player->SetPoints(points);
        return player;
    }
    // Reads the manager's list as it stands and does not sort it, so a test must run a frame first
    // to see the effect of a change.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const auto& entry : RankingManager::Instance()->SortedPlayers())
            names.push_back(entry.Get()->Name());
        return names;
    }
};

struct RankingCompareCase
{
    int32_t xPoints;
    bool xPlayer;
    const char* xName;
    int32_t yPoints;
    bool yPlayer;
    const char* yName;
    int expected; // -1: x first, 1: y first, 0: equal
};

TEST_F(RankingManagerTest, CompareOrdersByPointsThenLocalPlayerThenDescendingName)
{
    const RankingCompareCase cases[] = {
        {20, false, "A", 10, false, "Z", -1},              // more points first
        {10, false, "Z", 20, true, "A", 1},                // points outrank the local player
        {10, true, "A-Bot", 10, false, "Z-Bot", -1},       // equal points: the local player first
        {10, false, "Z-Bot", 10, true, "A-Bot", 1},        //
        {10, false, "A-Bot", 10, false, "Z-Bot", 1},       // then the greater name first
        {10, false, "Z-Bot", 10, false, "A-Bot", -1},      //
        {10, true, "Ann", 10, true, "Bob", 1},             // two local players fall through to the name
        {10, true, "Bob", 10, true, "Ann", -1},            //
        {10, false, "Same", 10, false, "Same", 0},         // equal under every rule
        {10, false, "", 10, false, "A", 1},                // no name compares as the empty text
        {10, false, "zed", 10, false, "Zed", -1},          // byte order: lower case after upper case
        {10, false, "\xC3\x89mile", 10, false, "Zoe", -1}, // a non-ASCII letter after ASCII ones
        {-5, false, "A", 0, false, "B", 1},
    };
    for (const RankingCompareCase& c : cases)
    {
        // Participants from earlier cases stay in the world. That does not disturb the result,
        // since Compare looks only at the two it is given.
        RankedPlayer* x = Add(c.xName, c.xPoints, c.xPlayer);
        RankedPlayer* y = Add(c.yName, c.yPoints, c.yPlayer);
        const int32_t forward = RankingManager::Compare(*x, *y);
        const int32_t backward = RankingManager::Compare(*y, *x);
        // Reduces the result to -1, 0 or 1, so only the sign of Compare is fixed by the test and
        // not its size.
        EXPECT_EQ((forward > 0) - (forward < 0), c.expected) << c.xName << " vs " << c.yName;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.expected) << "antisymmetric: " << c.xName;
        EXPECT_EQ(RankingManager::Compare(*x, *x), 0);
    }
}

TEST_F(RankingManagerTest, ALateUpdateSortsTheRankingWithTiesAndLocalPlayers)
{
    Add("Mia", 5);
    Add("You", 7, true);
    Add("Zed", 7);
    Add("Ada", 7);
    Add("Bo", 12);
    Add("Me", 7, true);
    Frame();
    // Bo leads with 12 and Mia closes with 5. Of the four at 7, the local players You and Me come
    // before Zed and Ada, and each pair is in descending name order.
    const std::vector<std::string> expected = {"Bo", "You", "Me", "Zed", "Ada", "Mia"};
    EXPECT_EQ(Order(), expected);
    // Positions count from 0 and match the index in the sorted list.
    EXPECT_EQ(RankingManager::Instance()->At(1)->GetPosition(), 1);
}

TEST_F(RankingManagerTest, SortsOncePerFrameWithAChangeAndAnnouncesOnce)
{
    RankedPlayer* a = Add("A", 0);
    RankedPlayer* b = Add("B", 0);
    RankedPlayer* c = Add("C", 0);
    // Uses up the sort that the three registrations asked for, so the counter below starts with
    // nothing pending.
    Frame();
    int notifications = 0;
    RankingManager::RankingChanged.Subscribe([&] { ++notifications; });

    a->AddPoints(1);
    b->AddPoints(3);
    c->AddPoints(2);
    // All three were sorted at 0 points, so the descending name decided: C, B, A.
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "B", "A"})) << "nothing moves before the late update";
    Frame();
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "C", "A"}));

    Frames(3);
    EXPECT_EQ(notifications, 1) << "frames without a change neither sort nor announce";

    b->Reset(); // the leader at 0 stays first until another change asks for a sort
    Frame();
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(Order().front(), "B");
    // Adding 0 alters no value but still asks for a sort. Only then does B, at 0 since its Reset,
    // fall behind C with 2 and A with 1.
    a->AddPoints(0);
    Frame();
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(RankingManagerTest, ParticipantsJoinOnCreationAndLeaveQuietlyWhenRemovedOrDestroyed)
{
    RankedPlayer* a = Add("A", 3);
    RankedPlayer* b = Add("B", 2);
    RankedPlayer* c = Add("C", 1);
    Frame();
    int notifications = 0;
    RankingManager::RankingChanged.Subscribe([&] { ++notifications; });
    RankingManager* manager = RankingManager::Instance();

    manager->RegisterElement(a); // already there: not added twice
    EXPECT_EQ(manager->Count(), 3);
    Frame();
    EXPECT_EQ(notifications, 1) << "registering asks for a sort";

    manager->DeregisterElement(b);
    // A participant outside the ranking has position -1. C moves up from 2 to 1 immediately, with
    // no frame in between.
    EXPECT_EQ(b->GetPosition(), -1);
    EXPECT_EQ(c->GetPosition(), 1);
    Engine::Destroy(c->GetGameObject());
    Frame();
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(notifications, 1) << "leaving announces nothing";

    // Clearing takes A out of the ranking without destroying it, so its position can still be
    // read.
    manager->Clear();
    EXPECT_EQ(a->GetPosition(), -1);
}

TEST_F(RankingManagerTest, PointsSaturateAtTheEndsOfTheRange)
{
    RankedPlayer* a = Add("A", std::numeric_limits<int32_t>::max() - 1);
    // The plain sum would be 4 above the largest int32_t, and signed overflow is undefined in C++,
    // so AddPoints has to stop at the limit. The negative step below does the same at the lower
    // end.
    a->AddPoints(5);
    EXPECT_EQ(a->Points(), std::numeric_limits<int32_t>::max());
    a->SetPoints(std::numeric_limits<int32_t>::min() + 1);
    a->AddPoints(-5);
    EXPECT_EQ(a->Points(), std::numeric_limits<int32_t>::min());
    a->Init("New", true);
    EXPECT_EQ(a->Points(), 0);
    EXPECT_TRUE(a->IsPlayer());
    EXPECT_EQ(a->GetName(), "New");
}

} // namespace
