// Shots from the shipped templates: their three-second life, going back early on a hit, reuse
// without anything left from the last flight (pending return, velocities), the direction rule,
// and real hits: a damageable enemy is hurt once per shot, anything else leaves the shot flying.

#include "game/Pools/PoolTestWorld.h"

#include "game/Weapons/Bullet.h"
#include "platform/core/Vec3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Time.h"

#include <vector>

using Engine::Vector3;

namespace
{

// Each test takes shots from the pool, sends them off and lets the world run until a hit, the end
// of their life or a direct call brings them back. An active object counts as a shot in flight and
// an inactive one as idle in the pool. A Bullet pointer is still used after the shot has gone
// back, because the pool keeps the object for the next flight; several tests rest on getting that
// same object again.
class BulletTest : public Squad::Testing::PoolTestWorld
{
protected:
    void SetUp() override
    {
        // The base has to build the world before pools can be made in it.
        PoolTestWorld::SetUp();
        m_pools = MakePools();
        ASSERT_NE(m_pools, nullptr);
    }

    // A shot taken and sent off as a weapon does it.
    Bullet* Fire(const Vector3& from, const Vector3& direction, float speed = 60.0f, int32_t damage = 1)
    {
        Bullet* shot = m_pools->BulletPool().GetElement();
        // Position and forward are set before the velocity, because a zero direction makes
        // SetDirectionVelocity fall back on the forward the shot has at that moment.
        shot->GetTransform()->SetPosition(from);
        shot->GetTransform()->SetForward(direction);
        shot->SetDirectionVelocity(direction, speed, damage);
        return shot;
    }
    static bool InUse(const Bullet* shot) { return shot->GetGameObject()->ActiveSelf(); }

    PoolManager* m_pools = nullptr;
};

TEST_F(BulletTest, AShotGoesBackThreeSecondsAfterLeavingAndAHitShotsReuseGetsAFullLife)
{
    // Fired straight up from a height of 50, so that nothing lies in its way and only time can end
    // the flight.
    Bullet* shot = Fire(Vector3(0.0f, 50.0f, 0.0f), Engine::Vec3::UP);
    RunSeconds(2.9);
    EXPECT_TRUE(InUse(shot));
    RunSeconds(0.2);
    EXPECT_FALSE(InUse(shot));
    EXPECT_FALSE(shot->IsReturnPending());

    // Sent back early (as a hit does) at 1 s, out again at 2 s: its old return, due at 3 s, is gone.
    std::vector<Bullet*> others;
    while (m_pools->BulletPool().IdleCount() > 0)
        others.push_back(Fire(Vector3(0.0f, 50.0f, 0.0f), Engine::Vec3::UP));
    // The pool is empty now and the other shots are all still flying at 2 s, so once this one is
    // sent back it is the only idle shot and the next Fire must return it.
    Bullet* reused = Fire(Vector3(0.0f, 50.0f, 0.0f), Engine::Vec3::UP);
    RunSeconds(1.0);
    reused->ReturnToPool();
    EXPECT_FALSE(InUse(reused));
    RunSeconds(1.0);
    ASSERT_EQ(Fire(Vector3(0.0f, 50.0f, 0.0f), Engine::Vec3::UP), reused);
    // This is 3.5 s after the first flight began, past its old return at 3 s, but only 1.5 s into
    // the second. The 1.6 s that follow bring the second flight to 3.1 s.
    RunSeconds(1.5);
    EXPECT_TRUE(InUse(reused)) << "the return scheduled by the earlier flight did not cut this one short";
    RunSeconds(1.6);
    EXPECT_FALSE(InUse(reused));
}

TEST_F(BulletTest, AReturnedShotIsStillAndIgnoresFurtherReturns)
{
    Bullet* shot = Fire(Vector3(0.0f, 50.0f, 0.0f), Engine::Vec3::FORWARD);
    // Fire gives no spin, so one is set by hand; otherwise the check on the angular velocity would
    // have nothing to clear.
    shot->Body()->SetAngularVelocity(Vector3(3.0f, 1.0f, 0.0f));
    Frames(2);
    shot->ReturnToPool();
    EXPECT_EQ(shot->Body()->Velocity(), Engine::Vec3::ZERO);
    EXPECT_EQ(shot->Body()->AngularVelocity(), Engine::Vec3::ZERO);

    // Counted after the first return, so a shot put into the pool twice would show as one more.
    const size_t idle = m_pools->BulletPool().IdleCount();
    m_log.Clear();
    shot->ReturnToPool();
    EXPECT_EQ(m_pools->BulletPool().IdleCount(), idle);
    EXPECT_EQ(m_log.Count(Engine::LogSeverity::WARNING), 0u) << "an idle shot does not even ask its pool";

    // Taken again, it is at rest until it is sent off.
    while (m_pools->BulletPool().IdleCount() > 1)
        m_pools->BulletPool().GetElement();
    // The shot went back last and is expected to come out last, after the loop has taken the
    // others.
    ASSERT_EQ(m_pools->BulletPool().GetElement(), shot);
    EXPECT_EQ(shot->Body()->Velocity(), Engine::Vec3::ZERO);
    EXPECT_EQ(shot->Body()->AngularVelocity(), Engine::Vec3::ZERO);
}

TEST_F(BulletTest, TheVelocityIsTheDirectionTimesTheSpeedAndAZeroDirectionMeansForward)
{
    struct Case
    {
        const char* what;
        Vector3 direction;
        Vector3 velocity;
    };
    // The direction is not normalised: (0, 2, 0) at speed 10 gives 20 units per second, not 10.
    const Case cases[] = {
        {"a unit direction", Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, 10.0f)},
        {"not normalised", Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 20.0f, 0.0f)},
        {"zero: the shot's own forward", Engine::Vec3::ZERO, Vector3(10.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bullet* shot = m_pools->BulletPool().GetElement();
        // Forward differs from both non-zero directions, so a shot that wrongly used its forward
        // would fail those cases.
        shot->GetTransform()->SetForward(Engine::Vec3::RIGHT);
        shot->SetDirectionVelocity(c.direction, 10.0f, 4);
        EXPECT_LT(Engine::Vec3::Distance(shot->Body()->Velocity(), c.velocity), 1e-4f);
        EXPECT_EQ(shot->Damage(), 4);
    }
}

TEST_F(BulletTest, AHitOnAnEnemyHurtsItOnceAndSendsTheShotBackAtOnce)
{
    struct Case
    {
        const char* what;
        std::vector<Vector3> enemies;
    };
    const Case cases[] = {
        {"a thin enemy, crossed in less than a step at 60 units per second", {Vector3(0.0f, 0.0f, 4.0f)}},
        {"two enemies touched in the same step", {Vector3(0.0f, 0.0f, 4.0f), Vector3(0.05f, 0.0f, 4.0f)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new world, and the pools must be made again because the old pointer
        // belongs to the world before.
        Rebuild();
        m_pools = MakePools();
        std::vector<Enemy*> enemies;
        for (const Vector3& at : c.enemies)
            enemies.push_back(MakeEnemy(at));
        const int32_t health = enemies.front()->Health();
        Bullet* shot = Fire(Vector3(0.0f, 0.6f, 0.0f), Engine::Vec3::FORWARD);
        // At 60 units per second the enemy 4 units away is reached in about 0.07 s. The wait is
        // far shorter than the three-second life, so only the hit can have sent the shot back.
        RunSeconds(0.3);
        EXPECT_FALSE(InUse(shot));
        int32_t lost = 0;
        for (const Enemy* enemy : enemies)
            lost += health - enemy->Health();
        // The losses are added up over all the enemies, so of two touched together one loses 1 and
        // the other nothing.
        EXPECT_EQ(lost, 1);
    }
}

TEST_F(BulletTest, AShotThatHitsSomethingNotDamageableFliesOn)
{
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->GetTransform()->SetPosition(Vector3(0.0f, 0.6f, 3.0f));
    // The front face is at 3 - 0.25 = 2.75. Unhindered, the shot would be near z = 30 after half a
    // second.
    wall->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(4.0f, 4.0f, 0.5f));
    Bullet* shot = Fire(Vector3(0.0f, 0.6f, 0.0f), Engine::Vec3::FORWARD);
    RunSeconds(0.5);
    EXPECT_TRUE(InUse(shot));
    EXPECT_LT(shot->GetTransform()->Position().z, 3.0f) << "it met the wall rather than passing through";
}

} // namespace
