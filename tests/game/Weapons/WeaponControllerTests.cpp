// The automatic weapon: which enemy it aims at (squared units, ties, the edge of the range), the
// cadence of its shots and how each shot leaves the muzzle, and what ends the firing: the
// target's death, switching the weapon off, a target that came back from its pool, a bad rate.

#include "game/Pools/PoolTestWorld.h"

#include "game/Config/Layers.h"
#include "game/Tank/TankBullet.h"
#include "game/Weapons/Bullet.h"
#include "game/Weapons/WeaponController.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Time.h"

#include <cmath>
#include <limits>
#include <vector>

using Engine::Vector3;
using WeaponState = GameEnums::WeaponState;

namespace
{

// The weapon under test sits on a gun at the origin, and its muzzle is a child of the gun. Once
// activated it searches, takes a target and then shoots, one state per frame, which is why the
// tests advance a few frames before they look. Shots are counted through the pools rather than by
// watching the weapon, and most targets have no body, so a shot stays counted until its life ends.
// Prepare builds all of this, and Reset repeats it in a new world for tests that run several
// cases.
class WeaponControllerTest : public Squad::Testing::PoolTestWorld
{
protected:
    void SetUp() override
    {
        PoolTestWorld::SetUp();
        Prepare();
    }
    // Rebuild has to come before Prepare, which makes the new objects and replaces all three
    // pointers. Settings a test made on the old weapon are lost, so they are made again after each
    // Reset.
    void Reset()
    {
        Rebuild();
        Prepare();
    }
    void Prepare()
    {
        m_pools = MakePools();
        Engine::GameObject* gun = Engine::GameObject::Create("Gun");
        gun->GetTransform()->SetRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f)); // facing +X
        m_muzzle = Engine::GameObject::Create("Muzzle")->GetTransform();
        m_muzzle->SetParent(gun->GetTransform(), false);
        // The parent was set without keeping the world position, so this is relative to the gun.
        // Turned by 90 degrees it puts the muzzle at (0.5, 1, 0) in the world, facing +X.
        m_muzzle->SetLocalPosition(Vector3(0.0f, 1.0f, 0.5f));
        m_weapon = gun->AddComponent<WeaponController>();
        m_weapon->SetBulletSpawnPosition(m_muzzle);
        m_weapon->SetShootingRange(16.0f); // 4 units
        // Two shots a second, so 0.5 s from one to the next.
        m_weapon->SetRateOfFire(2.0f);
    }

    // An enemy without a body: shots pass through it, so every shot stays in use for its life.
    Enemy* Target(const Vector3& position)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Target");
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<Enemy>();
    }
    // A shot that reaches the end of its life goes idle and lowers the count, so the tests stay
    // below three seconds while they count.
    size_t ShotsInUse(bool shells = false) const
    {
        if (shells)
            return m_pools->TankBulletPool().CreatedCount() - m_pools->TankBulletPool().IdleCount();
        return m_pools->BulletPool().CreatedCount() - m_pools->BulletPool().IdleCount();
    }
    // The frame times at which a shot left, over `seconds`.
    std::vector<double> ShotTimes(double seconds)
    {
        std::vector<double> times;
        size_t before = ShotsInUse();
        // The added half rounds to the nearest frame, so a quotient just below a whole number does
        // not lose one: 1.6 s gives 80 frames of 0.02 s.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i)
        {
            Frame();
            // Notes one time for each shot the count rose by, so two shots in one frame would
            // appear as two equal times.
            for (; before < ShotsInUse(); ++before)
                times.push_back(Engine::Time::ElapsedPrecise());
        }
        return times;
    }
    // Returns the first active shot among the pool's children, so it is clear which shot is meant
    // only while a single one is flying. Null when none is.
    Bullet* ActiveShot() const
    {
        for (Engine::Transform* child : m_pools->BulletPool().DefaultParent()->Children())
            if (auto* bullet = child->GetGameObject()->GetComponent<Bullet>();
                bullet && child->GetGameObject()->ActiveSelf())
                return bullet;
        return nullptr;
    }

    PoolManager* m_pools = nullptr;
    WeaponController* m_weapon = nullptr;
    Engine::Transform* m_muzzle = nullptr;
};

TEST_F(WeaponControllerTest, TargetsTheNearestLivingEnemyWithinItsSquaredRange)
{
    struct Case
    {
        const char* what;
        float sqrRange;
        std::vector<Vector3> enemies;
        int expected; // index into enemies, -1 for none
    };
    // The distance is measured from the gun, not from the muzzle: 3.1 squared is 9.61, inside 10,
    // while from the muzzle it would be 10.86 and outside. Likewise 3.2 squared is 10.24, and a
    // target 3 up and 3 away is at 18, beyond 16. Among the several, the squared distances are 9,
    // 2 and 4, so index 1 wins.
    const Case cases[] = {
        {"10 reaches about 3.16: inside", 10.0f, {Vector3(0.0f, 0.0f, 3.1f)}, 0},
        {"10 reaches about 3.16: outside", 10.0f, {Vector3(0.0f, 0.0f, 3.2f)}, -1},
        {"exactly at the range counts", 16.0f, {Vector3(0.0f, 0.0f, 4.0f)}, 0},
        {"just beyond it does not", 16.0f, {Vector3(0.0f, 0.0f, 4.01f)}, -1},
        {"height counts: the distance is in 3D", 16.0f, {Vector3(0.0f, 3.0f, 3.0f)}, -1},
        {"the nearest of several",
         16.0f,
         {Vector3(0.0f, 0.0f, 3.0f), Vector3(1.0f, 0.0f, 1.0f), Vector3(2.0f, 0.0f, 0.0f)},
         1},
        {"of two at the same distance, the later one",
         16.0f,
         {Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -2.0f), Vector3(0.0f, 0.0f, 3.0f)},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset();
        m_weapon->SetShootingRange(c.sqrRange);
        std::vector<Enemy*> enemies;
        // Created in the order of the list, which is what decides the tie between two equal
        // distances.
        for (const Vector3& at : c.enemies)
            enemies.push_back(Target(at));
        EXPECT_EQ(m_weapon->GetNearestTarget(),
                  c.expected < 0 ? nullptr : enemies[static_cast<size_t>(c.expected)]);
    }
}

TEST_F(WeaponControllerTest, FiresOnEnteringShootThenEveryOneOverTheRateAlongTheMuzzle)
{
    Target(Vector3(3.0f, 0.0f, 0.0f));
    m_weapon->Activate(); // before its first update: the request is kept

    Frame(); // SEARCH finds the enemy
    EXPECT_EQ(ShotsInUse(), 0u);
    Frame(); // SHOOT: the first shot leaves at once
    ASSERT_EQ(ShotsInUse(), 1u);
    EXPECT_TRUE(m_weapon->IsShooting());

    Bullet* shot = ActiveShot();
    ASSERT_NE(shot, nullptr);
    // The shot is still at the muzzle at the end of the frame that fired it; its first movement
    // comes later.
    EXPECT_LT(Engine::Vec3::Distance(shot->GetTransform()->Position(), m_muzzle->Position()), 1e-5f);
    EXPECT_LT(Engine::Vec3::Distance(shot->GetTransform()->Forward(), m_muzzle->Forward()), 1e-5f);
    // The shot follows the muzzle and is not aimed: the target lies one unit lower than the
    // muzzle, yet the velocity has no downward part.
    EXPECT_LT(Engine::Vec3::Distance(shot->Body()->Velocity(), Vector3(60.0f, 0.0f, 0.0f)), 1e-3f);
    EXPECT_EQ(shot->GetGameObject()->Layer(), Layers::BULLET_INDEX);
    EXPECT_EQ(shot->Damage(), 1);

    const double first = Engine::Time::ElapsedPrecise();
    // The shots due at 0.5, 1.0 and 1.5 s fall within this time, the one at 2.0 s does not.
    const std::vector<double> later = ShotTimes(1.6);
    ASSERT_EQ(later.size(), 3u);
    // Each time is measured from the first shot, so a delay that grew from shot to shot would
    // show. The tolerance is one frame of 0.02 s and a little for rounding.
    for (size_t i = 0; i < later.size(); ++i)
        EXPECT_NEAR(later[i] - first, 0.5 * static_cast<double>(i + 1), 0.021) << i;
}

TEST_F(WeaponControllerTest, ARateOfFireThatIsNotAboveZeroIsAnErrorAndTheWeaponNeverFires)
{
    // NaN belongs here because every ordered comparison with it is false: a check for rate <= 0
    // alone would let it through.
    for (const float rate : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(rate);
        Reset();
        m_weapon->SetRateOfFire(rate);
        Target(Vector3(2.0f, 0.0f, 0.0f));
        m_weapon->Activate();
        m_log.Clear();
        RunSeconds(1.0);
        EXPECT_EQ(ShotsInUse(), 0u);
        EXPECT_FALSE(m_weapon->IsShooting());
        // Exactly one error over a whole second of frames: the fault is reported once, not again
        // on each update.
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 1u);
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "m_rateOfFire"));
    }
}

TEST_F(WeaponControllerTest, ATargetThatDiesIsNotShotAgainAndTheWeaponTakesTheNextEnemy)
{
    Enemy* first = Target(Vector3(2.0f, 0.0f, 0.0f));
    m_weapon->Activate();
    // Five frames are 0.1 s, enough for the first shot but well before the second, due 0.5 s after
    // it.
    Frames(5);
    ASSERT_EQ(m_weapon->Target().Get(), first);
    ASSERT_EQ(ShotsInUse(), 1u);

    first->GetGameObject()->SetActive(false); // dies during the wait
    RunSeconds(1.0);
    // A living target would have drawn two more shots in this second. The one counted is the
    // first, still within its life.
    EXPECT_EQ(ShotsInUse(), 1u);
    EXPECT_FALSE(m_weapon->IsShooting());
    EXPECT_EQ(m_weapon->Target().Get(), nullptr);
    EXPECT_EQ(m_weapon->CurrentState(), WeaponState::SEARCH);

    Enemy* next = Target(Vector3(0.0f, 0.0f, 3.0f));
    // One frame to find the enemy and one to shoot: the weapon was searching all along and needs
    // no new Activate.
    Frames(2);
    EXPECT_EQ(m_weapon->Target().Get(), next);
    EXPECT_EQ(ShotsInUse(), 2u);
}

TEST_F(WeaponControllerTest, SwitchingTheWeaponOffStopsTheFiringAtOnceAndForgetsTheTarget)
{
    Target(Vector3(2.0f, 0.0f, 0.0f));
    m_weapon->Activate();
    Frames(5);
    ASSERT_EQ(ShotsInUse(), 1u);

    m_weapon->Deactivate();
    // Checked before any frame runs, so Deactivate itself must clear both the firing and the
    // target.
    EXPECT_FALSE(m_weapon->IsShooting());
    EXPECT_EQ(m_weapon->Target().Get(), nullptr);
    RunSeconds(1.5);
    EXPECT_EQ(ShotsInUse(), 1u) << "the living target in range is not shot at";
    EXPECT_EQ(m_weapon->CurrentState(), WeaponState::IDLE);

    m_weapon->Activate();
    Frames(2);
    EXPECT_EQ(ShotsInUse(), 2u);
}

TEST_F(WeaponControllerTest, AWeaponWhoseObjectWasSwitchedOffSearchesAgainWhenSwitchedOn)
{
    Target(Vector3(2.0f, 0.0f, 0.0f));
    m_weapon->Activate();
    Frames(5);
    m_weapon->GetGameObject()->SetActive(false);
    Frames(2);
    m_weapon->GetGameObject()->SetActive(true);
    // Only about 0.2 s have passed since the start, less than the 0.5 s between shots, so the
    // second shot comes from a new search and not from the old rhythm. Activate was not called
    // again: the weapon is still switched on.
    Frames(3);
    EXPECT_TRUE(m_weapon->IsShooting());
    EXPECT_EQ(ShotsInUse(), 2u);
}

TEST_F(WeaponControllerTest, AnEnemyBackFromItsPoolIsANewUnitNotTheOldTarget)
{
    Enemy* enemy = m_pools->GetEnemyFromPool(GameEnums::EnemyType::SMALL);
    ASSERT_NE(enemy, nullptr);
    enemy->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -3.0f)); // behind the muzzle: never hit
    m_weapon->Activate();
    Frames(3);
    ASSERT_EQ(m_weapon->Target().Get(), enemy);

    m_pools->ReturnEnemyToPool(enemy, GameEnums::EnemyType::SMALL);
    // The pool must give back the very same object, or the next check would prove nothing. The
    // object is alive and active again, yet the weapon's reference to it must stay empty.
    ASSERT_EQ(m_pools->GetEnemyFromPool(GameEnums::EnemyType::SMALL), enemy);
    EXPECT_EQ(m_weapon->Target().Get(), nullptr);
    EXPECT_FALSE(m_weapon->IsTargetAlive());
}

TEST_F(WeaponControllerTest, ATankWeaponFiresShellsFromTheShellPool)
{
    m_weapon->SetIsTankWeapon(true);
    Target(Vector3(2.0f, 0.0f, 0.0f));
    m_weapon->Activate();
    Frames(2);
    EXPECT_EQ(ShotsInUse(true), 1u);
    // The flag changes the pool the shots come from, so no ordinary bullet may leave beside the
    // shell.
    EXPECT_EQ(ShotsInUse(), 0u);
}

} // namespace
