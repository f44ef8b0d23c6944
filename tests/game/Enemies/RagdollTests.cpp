// The three ragdoll templates as bodies in the physics world (jointed, falling to rest on the
// ground), the pushes a dead enemy gives them, their despawn timer, and the pool that keeps
// their number down.

#include "EnemyTestWorld.h"

#include "game/Enemies/RagdollPool.h"
#include "platform/core/Random.h"
#include "platform/core/Vec3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>
#include <vector>

using Engine::Vector3;

namespace
{

// Fixture over the shared enemy world. A test that needs something to land on calls MakeFloor
// itself; in the others the ragdolls fall freely, so those read velocities before a frame has run
// or switch gravity off first.
class RagdollTest : public Squad::Testing::EnemyTestWorld
{
protected:
    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and heights in the
    // tests can be read as heights above the ground.
    void MakeFloor()
    {
        Engine::GameObject* floor = Engine::GameObject::Create("Floor");
        floor->SetLayer(9);
        floor->GetTransform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(100.0f, 1.0f, 100.0f));
    }
    // The search starts at the ragdoll's own object and includes the root body, which the joint
    // count below relies on. The pointers are borrowed and are of no use once the ragdoll is
    // destroyed.
    static std::vector<Engine::Rigidbody*> Bodies(const Ragdoll* ragdoll)
    {
        std::vector<Engine::Rigidbody*> bodies;
        ragdoll->GetGameObject()->GetComponentsInChildren<Engine::Rigidbody>(bodies, true);
        return bodies;
    }
    // A simulation that blows up shows as NaN or infinity. Asking for that first reports it as
    // such, instead of as a row of missed limits.
    static bool Finite(const Vector3& v)
    {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};

TEST_F(RagdollTest, EachTemplateIsAJointedBodyThatFallsToRestOnTheGround)
{
    for (const char* size : SIZES)
    {
        SCOPED_TRACE(size);
        // Each size gets a world of its own, so the floor has to be made again after this call and
        // before the ragdoll is dropped.
        Rebuild();
        MakeFloor();
        Ragdoll* ragdoll = MakeRagdoll(size, Vector3(0.0f, 0.5f, 0.0f));
        ASSERT_NE(ragdoll, nullptr);
        ASSERT_NE(ragdoll->Root(), nullptr);
        EXPECT_EQ(ragdoll->Root()->GetGameObject()->Name(), "Pelvis") << "the root body is the first one";
        const std::vector<Engine::Rigidbody*> bodies = Bodies(ragdoll);
        EXPECT_GE(bodies.size(), 6u);
        EXPECT_LE(bodies.size(), 10u);
        for (const Engine::Rigidbody* body : bodies)
            EXPECT_EQ(body->GetGameObject()->Layer(), 14) << "a layer shots pass through";

        // The ragdoll stands in for the character and is pushed against its own facing, so the
        // rest and joint checks follow a death push and not just a plain drop.
        ragdoll->ApplyForce(ragdoll->GetTransform(), 5.0f, 10.0f);
        // Long enough to settle, yet well short of the 12 s despawn timer, so the body pointers
        // gathered above still hold.
        RunSeconds(4.0);
        std::vector<Engine::Joint*> joints;
        ragdoll->GetGameObject()->GetComponentsInChildren<Engine::Joint>(joints);
        // Bodies joined as a tree have one joint fewer than bodies: 6 bodies need 5 joints. The
        // count doesn't show that a joint really connects two bodies, hence the link check on each
        // one.
        EXPECT_EQ(joints.size(), bodies.size() - 1) << "every body but the root hangs on another";
        for (const Engine::Joint* joint : joints)
            EXPECT_TRUE(joint->IsLinked()) << joint->Describe();
        const Vector3 pelvis = ragdoll->Root()->Position();
        for (const Engine::Rigidbody* body : bodies)
        {
            ASSERT_TRUE(Finite(body->Position()));
            EXPECT_GT(body->Position().y, -0.2f) << body->GetGameObject()->Name() << " is above the ground";
            EXPECT_LT(Engine::Vec3::Magnitude(body->Velocity()), 0.5f) << "come to rest";
            // Held together: no part has flown off.
            EXPECT_LT(Engine::Vec3::Distance(body->Position(), pelvis), 2.0f)
                << body->GetGameObject()->Name();
        }
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 0u);
    }
}

TEST_F(RagdollTest, APushGoesAgainstTheCharactersFacingWithItsRandomFactorsDrawnInOrder)
{
    struct Case
    {
        float heading; // degrees about the vertical
        float forceX, forceY;
    };
    // The headings put the sideways push on one horizontal axis, then on the other, then on both
    // at once. The middle case also has a negative vertical force.
    const Case cases[] = {{0.0f, 5.0f, 10.0f}, {90.0f, 10.0f, -20.0f}, {225.0f, 10.0f, 20.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.heading);
        Rebuild();
        Ragdoll* ragdoll = MakeRagdoll("Small", Vector3(0.0f, 5.0f, 0.0f));
        Engine::Transform* character = Engine::GameObject::Create("Character")->GetTransform();
        character->SetRotation(
            Engine::Quat::Euler(30.0f, c.heading, 0.0f)); // leaning: only its heading counts
        // Seeding twice with the same number lets the test draw the two factors that ApplyForce
        // will draw next. It holds only while ApplyForce draws x before y and nothing else ahead
        // of them. The ragdoll is made before the seeding, so its creation can't shift the
        // sequence.
        Engine::Random::InitState(7);
        const float r1 = Engine::Random::Range(Ragdoll::MIN_X, Ragdoll::MAX_X);
        const float r2 = Engine::Random::Range(Ragdoll::MIN_Y, Ragdoll::MAX_Y);
        Engine::Random::InitState(7);
        ragdoll->ApplyForce(character, c.forceX, c.forceY);
        const Vector3 f = Engine::Vec3::Normalize(character->Forward());
        // The horizontal parts come from the facing with its sign turned; the vertical part
        // ignores the facing and is the second factor times forceY.
        const Vector3 impulse(-f.x * r1 * c.forceX, r2 * c.forceY, -f.z * r1 * c.forceX);
        // Velocity times mass is the impulse received, which makes the check independent of the
        // template's mass. No frame has run since the push, so gravity and the joints have not
        // altered it yet.
        const Vector3 velocity = ragdoll->Root()->Velocity() * ragdoll->Root()->Mass();
        EXPECT_NEAR(velocity.x, impulse.x, 1e-3f);
        EXPECT_NEAR(velocity.y, impulse.y, 1e-3f);
        EXPECT_NEAR(velocity.z, impulse.z, 1e-3f);
    }
}

TEST_F(RagdollTest, ABlastAtTheRootsOwnCentreThrowsItStraightUp)
{
    Ragdoll* ragdoll = MakeRagdoll("Small", Vector3(0.0f, 5.0f, 0.0f));
    Engine::Rigidbody* root = ragdoll->Root();
    // With gravity left on, the root's vertical speed would mix the fall with the blast, and the
    // other bodies would drag on it through their joints.
    for (Engine::Rigidbody* body : Bodies(ragdoll))
        body->SetUseGravity(false);
    // Blast and root share one point, so there is no direction from one to the other. Normalising
    // that zero offset would give NaN, which the finite check would catch.
    ragdoll->ApplyExplosionForce(root->Position(), 100.0f);
    Frame();
    const Vector3 velocity = root->Velocity();
    ASSERT_TRUE(Finite(velocity));
    EXPECT_GT(velocity.y, 0.05f);
    EXPECT_NEAR(velocity.x, 0.0f, 0.05f);
    EXPECT_NEAR(velocity.z, 0.0f, 0.05f);
}

TEST_F(RagdollTest, ARagdollWithoutABodyPushesNothingAndSaysSo)
{
    Engine::GameObject* object = Engine::GameObject::Create("Hollow");
    Ragdoll* ragdoll = object->AddComponent<Ragdoll>();
    // Both calls find no root body; each logs one error and returns, which makes the two errors
    // counted below.
    ragdoll->ApplyForce(object->GetTransform(), 5.0f, 10.0f);
    ragdoll->ApplyExplosionForce(Vector3(0.0f), 100.0f);
    EXPECT_EQ(ragdoll->Root(), nullptr);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 2u);
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "Hollow"));

    // The log isn't cleared in between, so the refused push with a null character brings the count
    // from 2 to 3.
    Ragdoll* full = MakeRagdoll("Small", Vector3(0.0f, 5.0f, 0.0f));
    full->ApplyForce(nullptr, 5.0f, 10.0f);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 3u) << "no character to push away from";
    EXPECT_EQ(Engine::Vec3::SqrMagnitude(full->Root()->Velocity()), 0.0f);
}

TEST_F(RagdollTest, ARagdollOfItsOwnIsDestroyedWhenItsTimeIsUp)
{
    Ragdoll* ragdoll = MakeRagdoll("Small", Vector3(0.0f));
    // The raw pointer dangles once the ragdoll is destroyed, so its end is observed through this
    // handle.
    Engine::Ref<Ragdoll> handle(ragdoll);
    EXPECT_FALSE(ragdoll->IsPooled());
    // The two runs bracket the timer: still alive at about 11.9 s, gone by about 12.1 s.
    RunSeconds(11.9);
    EXPECT_TRUE(handle.IsAlive());
    RunSeconds(0.2);
    EXPECT_FALSE(handle.IsAlive()) << "12 s, the tuning asset's ragdoll timer";
}

TEST_F(RagdollTest, ThePoolKeepsEachTypeToItsCapAndReusesTheOldestFirst)
{
    Engine::GameObject* parent = Engine::GameObject::Create("Ragdoll Parent");
    RagdollPool* pool = RagdollPool::For(parent->GetTransform());
    ASSERT_EQ(RagdollPool::For(parent->GetTransform()), pool) << "one pool per node";
    pool->SetMaxPerType(3);
    Ragdoll* small = RagdollOriginal("Small");
    Ragdoll* giant = RagdollOriginal("Giant");

    // Kept in order of placement, so index 0 is the oldest. The reuse checks below depend on this
    // order.
    std::vector<Ragdoll*> placed;
    for (int i = 0; i < 3; ++i)
    {
        placed.push_back(
            pool->Spawn(small, Vector3(static_cast<float>(i), 0.0f, 0.0f), Engine::Quat::IDENTITY));
        Frames(50); // a second apart
    }
    ASSERT_NE(pool->Spawn(giant, Vector3(0.0f), Engine::Quat::IDENTITY), nullptr);
    EXPECT_EQ(pool->CopyCount(small), 3u);
    EXPECT_EQ(pool->CopyCount(giant), 1u) << "each type has its own ring";
    for (Ragdoll* ragdoll : placed)
    {
        EXPECT_TRUE(ragdoll->IsPooled());
        EXPECT_EQ(ragdoll->GetTransform()->Parent(), parent->GetTransform());
    }

    // Full: the oldest is taken from where it lies, with its template pose and at rest.
    Engine::Rigidbody* pelvis = placed[0]->Root();
    // Taken from the original, because the placed copies have been falling and no longer have the
    // template's pose.
    const Vector3 restLocal = small->GetTransform()->Find("Pelvis")->LocalPosition();
    // A speed set by hand makes the later zero a proof that reuse resets the body.
    pelvis->SetVelocity(Vector3(3.0f, 9.0f, 0.0f));
    Frames(10);
    Ragdoll* reused = pool->Spawn(small, Vector3(20.0f, 0.0f, 0.0f), Engine::Quat::IDENTITY);
    EXPECT_EQ(reused, placed[0]);
    EXPECT_EQ(pool->CopyCount(small), 3u);
    EXPECT_TRUE(reused->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Engine::Vec3::SqrMagnitude(pelvis->Velocity()), 0.0f);
    EXPECT_LT(Engine::Vec3::Distance(pelvis->GetTransform()->LocalPosition(), restLocal), 1e-4f);
    // The spawn rotation is the identity, so the pelvis's local offset can be added to the spawn
    // point without turning it.
    EXPECT_LT(Engine::Vec3::Distance(pelvis->Position(), Vector3(20.0f, 0.0f, 0.0f) + restLocal), 1e-4f);
    EXPECT_EQ(pool->Spawn(small, Vector3(0.0f), Engine::Quat::IDENTITY), placed[1]) << "then the next oldest";

    // Their time up, copies wait switched off in the ring (not destroyed) and come back first.
    RunSeconds(12.5);
    for (Ragdoll* ragdoll : placed)
        EXPECT_FALSE(ragdoll->GetGameObject()->ActiveSelf());
    // Copies 0 and 1 were reused above, so the turn has come to copy 2.
    EXPECT_EQ(pool->Spawn(small, Vector3(0.0f), Engine::Quat::IDENTITY), placed[2]);
    EXPECT_EQ(pool->CopyCount(small), 3u);
    // Copy 2 was first placed far more than 12 s ago. It can still be active here only if reuse
    // set its timer back to the start.
    RunSeconds(11.9);
    EXPECT_TRUE(placed[2]->GetGameObject()->ActiveSelf()) << "a reused copy's timer starts again";
    RunSeconds(0.2);
    EXPECT_FALSE(placed[2]->GetGameObject()->ActiveSelf());
}

// Pre-warmed copies wait switched off, never past the cap, and the first deaths take them.
TEST_F(RagdollTest, PrewarmedCopiesWaitAndAreTakenBeforeAnyNewOne)
{
    Engine::GameObject* parent = Engine::GameObject::Create("Ragdoll Parent");
    RagdollPool* pool = RagdollPool::For(parent->GetTransform());
    pool->SetMaxPerType(4);
    Ragdoll* small = RagdollOriginal("Small");
    pool->Prewarm(small, 10);
    EXPECT_EQ(pool->CopyCount(small), 4u) << "the cap holds";
    // The number is a total to reach and not an amount to add: 4 copies already exist, so asking
    // for 2 leaves them as they are.
    pool->Prewarm(small, 2);
    EXPECT_EQ(pool->CopyCount(small), 4u) << "a smaller count makes and removes nothing";
    for (Engine::Transform* child : parent->GetTransform()->Children())
        EXPECT_FALSE(child->GetGameObject()->ActiveSelf());

    std::vector<Ragdoll*> placed;
    for (int i = 0; i < 4; ++i)
        placed.push_back(
            pool->Spawn(small, Vector3(static_cast<float>(i), 0.0f, 0.0f), Engine::Quat::IDENTITY));
    EXPECT_EQ(pool->CopyCount(small), 4u) << "the deaths took the waiting copies";
    for (size_t i = 0; i < placed.size(); ++i)
    {
        ASSERT_NE(placed[i], nullptr);
        EXPECT_TRUE(placed[i]->GetGameObject()->ActiveSelf());
        // Handing out one copy twice would still pass the count and the active checks, so the four
        // results are compared pairwise, six comparisons in all.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(placed[i], placed[j]);
    }
}

TEST_F(RagdollTest, WithoutAParentTheRagdollsShareOneRootNode)
{
    RagdollPool* pool = RagdollPool::For(nullptr);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(RagdollPool::For(nullptr), pool);
    EXPECT_EQ(pool->GetGameObject()->Name(), RagdollPool::FALLBACK_NAME);
    // A null original gives a null result, so a caller has to be ready for one.
    EXPECT_EQ(pool->Spawn(nullptr, Vector3(0.0f), Engine::Quat::IDENTITY), nullptr);
}

} // namespace
