// Pools of copies of one template: what is made up front, growth, first-in first-out reuse,
// where taken and returned elements go, and the returns that must change nothing.

#include "support/AllocationCount.h"
#include "support/TestWorld.h"

#include "framework/gameplay/Pools/Pool.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <string>
#include <vector>

using Engine::Vector3;

namespace
{

class Shot : public Engine::Behaviour
{
};

// Gives each test a template component and a home node. The template lives in the template scene,
// apart from the ordinary objects, and the pools under test copy it and keep their idle copies
// under the home node.
class PoolTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::GameObject* original = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), "Shot");
        original->GetTransform()->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
        m_template = original->AddComponent<Shot>();
        m_home = Engine::GameObject::Create("Home")->GetTransform();
        // The home node stands away from the origin so that local and world poses can be told
        // apart: a copy at local (1, 2, 3) under it has world position (11, 2, 3).
        m_home->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    }

    // Idle means both things at once: switched off by its own flag and parented to the home node.
    // An element with only one of the two does not count.
    static bool IsIdleUnder(const Shot* shot, const Engine::Transform* home)
    {
        return !shot->GetGameObject()->ActiveSelf() && shot->GetTransform()->Parent() == home;
    }

    Shot* m_template = nullptr;
    Engine::Transform* m_home = nullptr;
};

TEST_F(PoolTest, ElementsMadeUpFrontAreIdleCopiesNamedAsTheTemplateUnderTheHomeNode)
{
    MWGameplay::Pool<Shot> pool(true, m_template, 3, m_home);
    EXPECT_EQ(pool.CreatedCount(), 3u);
    EXPECT_EQ(pool.IdleCount(), 3u);
    ASSERT_EQ(m_home->ChildCount(), 3u);
    for (Engine::Transform* child : m_home->Children())
    {
        EXPECT_EQ(child->GetGameObject()->Name(), "Shot");
        EXPECT_FALSE(child->GetGameObject()->ActiveSelf());
        // The template's pose is kept as a local one, not as a world one.
        EXPECT_EQ(child->Position(), Vector3(11.0f, 2.0f, 3.0f));
    }
}

TEST_F(PoolTest, TakingOneMoreThanWasMadeCreatesExactlyOneAndReturnedElementsComeBackOldestFirst)
{
    MWGameplay::Pool<Shot> pool(true, m_template, 20, m_home);
    std::vector<Shot*> taken;
    // The first 20 calls drain the elements made up front, so the 21st finds nothing idle and has
    // to grow the pool by one.
    for (int i = 0; i < 21; ++i)
        taken.push_back(pool.GetElement());
    EXPECT_EQ(pool.CreatedCount(), 21u);
    EXPECT_EQ(taken.back()->GetGameObject()->Name(), "Shot");
    for (Shot* shot : taken)
        EXPECT_TRUE(shot->GetGameObject()->ActiveSelf());

    // Returned in the order 20, 0, 5: taken again in that order, and nothing new is made.
    for (int index : {20, 0, 5})
        pool.ReturnElement(taken[index]);
    // All 21 elements were out, so the queue holds just the three returned ones and the order can
    // be checked exactly. A last-in first-out pool would give 5 first.
    for (int index : {20, 0, 5})
        EXPECT_EQ(pool.GetElement(), taken[index]);
    EXPECT_EQ(pool.CreatedCount(), 21u);
}

TEST_F(PoolTest, TakenElementsGoUnderTheRequestedNodeAndReturnedOnesHomeKeepingTheirWorldPosition)
{
    MWGameplay::Pool<Shot> pool(true, m_template, 1, m_home);
    Engine::Transform* holder = Engine::GameObject::Create("Holder")->GetTransform();

    Shot* shot = pool.GetElement(holder, true);
    EXPECT_TRUE(shot->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shot->GetTransform()->Parent(), holder);

    // Moved while under the holder, so the position checked after the return can only come from
    // this line.
    shot->GetTransform()->SetPosition(Vector3(-4.0f, 5.0f, 6.0f));
    pool.ReturnElement(shot);
    EXPECT_TRUE(IsIdleUnder(shot, m_home));
    // The return changes the parent but not the world position, so under the home node at (10, 0,
    // 0) the local position becomes (-14, 5, 6).
    EXPECT_EQ(shot->GetTransform()->Position(), Vector3(-4.0f, 5.0f, 6.0f));

    // Without a node it is the home node; a new copy keeps the template's world pose when asked.
    EXPECT_EQ(pool.GetElement()->GetTransform()->Parent(), m_home);
    // The call before took the only element, so this one has to make a new copy. With the flag set
    // it stands at world (1, 2, 3) and not at (11, 2, 3) as a copy made up front does.
    Shot* made = pool.GetElement(nullptr, true);
    EXPECT_EQ(made->GetTransform()->Parent(), m_home);
    EXPECT_EQ(made->GetTransform()->Position(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(PoolTest, AnElementReturnedTwiceIsQueuedOnceAndHandlesFromItsLastUseReadNull)
{
    MWGameplay::Pool<Shot> pool(true, m_template, 0, m_home);
    Shot* shot = pool.GetElement();
    // A handle taken during one use must not reach the element in its next use. The object itself
    // lives on, as the same pointer comes out of the pool again below.
    Engine::Ref<Shot> fromLastUse = shot;

    pool.ReturnElement(shot);
    // The second return only logs. If it queued the element again, two later callers would share
    // one shot.
    pool.ReturnElement(shot);
    EXPECT_FALSE(fromLastUse.IsAlive());
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_TRUE(m_log.Contains("returned while idle"));

    EXPECT_EQ(pool.GetElement(), shot);
    EXPECT_NE(pool.GetElement(), shot); // a new copy, not the same element a second time
    EXPECT_EQ(pool.CreatedCount(), 2u);
}

TEST_F(PoolTest, AnEmptyPoolThatDoesNotGrowOrHasNoTemplateHandsOutNothing)
{
    MWGameplay::Pool<Shot> fixed(false, m_template, 1, m_home);
    EXPECT_NE(fixed.GetElement(), nullptr);
    EXPECT_EQ(fixed.GetElement(), nullptr);

    // Growth is allowed and two elements are asked for, yet without a template nothing can be
    // copied: the count stays at 0 and the pool logs why.
    MWGameplay::Pool<Shot> withoutTemplate(true, nullptr, 2, m_home);
    EXPECT_EQ(withoutTemplate.GetElement(), nullptr);
    EXPECT_EQ(withoutTemplate.CreatedCount(), 0u);
    EXPECT_TRUE(m_log.Contains("no template"));
}

TEST_F(PoolTest, PrewarmTopsUpTheIdleElementsAndClearDestroysOnlyIdleOnes)
{
    MWGameplay::Pool<Shot> pool(true, m_template, 2, m_home);
    Shot* inUse = pool.GetElement();
    // The argument is the number of idle elements wanted, not the number to add. One is idle and
    // one in use, so two more are made, which brings the created count to 4.
    pool.Prewarm(3);
    EXPECT_EQ(pool.IdleCount(), 3u);
    pool.Prewarm(2); // already enough
    EXPECT_EQ(pool.CreatedCount(), 4u);

    pool.Clear();
    Frame(); // destruction happens at the end of the frame
    EXPECT_EQ(pool.IdleCount(), 0u);
    // The element in use was taken without a node and therefore also sits under the home node. It
    // must be the one child left after the three idle ones are gone.
    EXPECT_EQ(m_home->ChildCount(), 1u);
    EXPECT_EQ(m_home->GetChild(0), inUse->GetTransform());
}

TEST_F(PoolTest, AnIdleElementDestroyedWithItsSceneIsSkipped)
{
    MWGameplay::Pool<Shot> pool(true, m_template, 2, m_home);
    // Destroyed behind the pool's back, without a return or a clear. The other element then moves
    // up to child 0, and the idle count must leave out the dead one.
    Engine::DestroyImmediate(m_home->GetChild(0)->GetGameObject());
    Shot* survivor = m_home->GetChild(0)->GetGameObject()->GetComponent<Shot>();
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(pool.GetElement(), survivor);
}

TEST_F(PoolTest, TakingAndReturningAllocateNothingOnceThePoolHasHeldItsElements)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    MWGameplay::Pool<Shot> pool(true, m_template, 4, m_home);
    std::vector<Shot*> taken(4);
    // Counting starts after the pool and the vector have their storage, so only the 50 rounds of
    // taking and returning are measured.
    Squad::Testing::AllocationCount allocations;
    for (int round = 0; round < 50; ++round)
    {
        for (Shot*& shot : taken)
            shot = pool.GetElement();
        for (Shot* shot : taken)
            pool.ReturnElement(shot);
    }
    EXPECT_EQ(allocations.Value(), 0);
}

} // namespace
