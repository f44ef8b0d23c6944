// The pool keeper from its shipped template: the pools it makes up front and their home nodes,
// enemies by type (and the error for a type out of range), the random map points, and the
// death effect that goes back to its pool by itself.

#include "PoolTestWorld.h"

#include "game/Pools/MapPoint.h"
#include "game/Tank/TankBullet.h"
#include "game/Weapons/Bullet.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "support/ScratchDir.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

using Engine::Vector3;
using EnemyType = GameEnums::EnemyType;

namespace
{

// Gives each test a pool keeper of its own, made in SetUp after the base world is ready.
class PoolManagerTest : public Squad::Testing::PoolTestWorld
{
protected:
    void SetUp() override
    {
        PoolTestWorld::SetUp();
        m_pools = MakePools();
        ASSERT_NE(m_pools, nullptr);
    }

    // Names the node an element hangs under. The element must have a parent, since the result is
    // not checked for null.
    static std::string HomeOf(const Engine::Component* element)
    {
        return element->GetTransform()->Parent()->GetGameObject()->Name();
    }
    // The objects of that name under the node, and how many of them are switched on.
    static size_t CountUnder(const Engine::Transform* node, const std::string& name, bool active)
    {
        size_t count = 0;
        for (const Engine::Transform* child : node->Children())
            if (child->GetGameObject()->Name() == name && child->GetGameObject()->ActiveSelf() == active)
                ++count;
        return count;
    }
    Engine::Transform* Node(const char* name) const { return m_pools->GetTransform()->Find(name); }

    PoolManager* m_pools = nullptr;
};

TEST_F(PoolManagerTest, ShotsAndDeathEffectsAreMadeUpFrontUnderTheirHomeNodes)
{
    struct Case
    {
        const char* what;
        size_t idle;
        std::string home;
        std::string name;
        Engine::Component* taken;
    };
    // Values in braces are evaluated from left to right, so each idle count is read before
    // GetElement() takes one out. Moving the taken field ahead of idle would make the counts one
    // too low.
    const Case cases[] = {
        {"bullets", m_pools->BulletPool().IdleCount(), "Bullets", "Bullet",
         m_pools->BulletPool().GetElement()},
        {"shells", m_pools->TankBulletPool().IdleCount(), "Bullets", "TankBullet",
         m_pools->TankBulletPool().GetElement()},
        {"death effects", m_pools->DeathPfxPool().IdleCount(), "DeathEffects", "EnemyDeathPFX",
         m_pools->DeathPfxPool().GetElement()},
    };
    // Kept in the same order as the cases above, because the loop pairs the two arrays by index.
    const size_t upFront[] = {PoolManager::BULLETS_UP_FRONT, PoolManager::TANK_BULLETS_UP_FRONT,
                              PoolManager::DEATH_PFX_UP_FRONT};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.idle, upFront[i]);
        ASSERT_NE(c.taken, nullptr);
        EXPECT_EQ(c.taken->GetGameObject()->Name(), c.name);
        EXPECT_EQ(HomeOf(c.taken), c.home);
        EXPECT_TRUE(c.taken->GetGameObject()->ActiveSelf());
    }
    // One bullet is out and switched on, so one fewer is switched off. Shells share this node,
    // which is why the count goes by name.
    EXPECT_EQ(CountUnder(Node("Bullets"), "Bullet", false), upFront[0] - 1);
    ASSERT_NE(m_pools->RagdollParent(), nullptr);
    EXPECT_EQ(m_pools->RagdollParent()->GetGameObject()->Name(), "Ragdolls");
}

TEST_F(PoolManagerTest, EachEnemyTypeComesFromItsOwnPoolMadeOnDemandOrPrewarmed)
{
    struct Case
    {
        EnemyType type;
        const char* name;
    };
    const Case cases[] = {
        {EnemyType::SMALL, "SmallEnemy"}, {EnemyType::LARGE, "LargeEnemy"}, {EnemyType::GIANT, "GiantEnemy"}};
    Engine::Transform* home = Node("Enemies");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The types share one home node, so the count by name keeps enemies left there by earlier
        // cases out of this one.
        EXPECT_EQ(CountUnder(home, c.name, false), 0u) << "enemy pools start empty";
        Enemy* enemy = m_pools->GetEnemyFromPool(c.type);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetGameObject()->Name(), c.name);
        EXPECT_EQ(enemy->GetEnemyType(), c.type);
        EXPECT_TRUE(enemy->IsAlive());

        // This is the only enemy of its type so far, so after its return the next request has to
        // hand out the same object.
        m_pools->ReturnEnemyToPool(enemy, c.type);
        EXPECT_FALSE(enemy->IsAlive());
        EXPECT_EQ(m_pools->GetEnemyFromPool(c.type), enemy) << "reused, not made again";

        // The single enemy is in use and none is idle, so prewarming adds three switched-off ones
        // beside the one switched on.
        m_pools->Prewarm(c.type, 3);
        EXPECT_EQ(CountUnder(home, c.name, false), 3u);
        EXPECT_EQ(CountUnder(home, c.name, true), 1u);
    }
}

TEST_F(PoolManagerTest, AnEnemyTypeOutOfRangeIsAnErrorNamingItAndChangesNothing)
{
    // One enemy stays in use and another goes back to the pool, so a bad call that touched either
    // would be noticed.
    Enemy* enemy = m_pools->GetEnemyFromPool(EnemyType::SMALL);
    Enemy* idle = m_pools->GetEnemyFromPool(EnemyType::SMALL);
    m_pools->ReturnEnemyToPool(idle, EnemyType::SMALL);
    Engine::Transform* home = Node("Enemies");
    const size_t children = home->ChildCount();

    // These values lie on either side of the three valid types.
    for (const int32_t bad : {3, -1})
    {
        SCOPED_TRACE(bad);
        m_log.Clear();
        EXPECT_EQ(m_pools->GetEnemyFromPool(static_cast<EnemyType>(bad)), nullptr);
        m_pools->ReturnEnemyToPool(enemy, static_cast<EnemyType>(bad));
        // The log is cleared on each pass, so this is one error for the failed request and one for
        // the refused return. The enemy passed in must stay alive and in use.
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR), 2u);
        EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "enemyType"));
        EXPECT_TRUE(enemy->IsAlive());
        EXPECT_EQ(home->ChildCount(), children);
    }
    // Had a refused return put the other enemy into the pool, or a failed request taken this one
    // out, a different object could come back here.
    EXPECT_EQ(m_pools->GetEnemyFromPool(EnemyType::SMALL), idle) << "the idle one is still the next";
}

TEST_F(PoolManagerTest, RandomMapPointsAreDrawnUniformlyFromTheShippedLayout)
{
    // A fixed seed makes the draws the same on each run. With 400 draws over 8 points, each is
    // expected about 50 times, so a point that never appears means the draw leaves out part of the
    // list.
    Engine::Random::InitState(7);
    const auto& points = m_pools->RandomMapPoints();
    ASSERT_EQ(points.size(), 8u);
    std::set<const MapPoint*> drawn;
    for (int i = 0; i < 400; ++i)
    {
        const MapPoint* point = m_pools->ReturnRandomMapPoint();
        ASSERT_NE(point, nullptr);
        drawn.insert(point);
    }
    EXPECT_EQ(drawn.size(), 8u);
    for (const auto& point : points)
    {
        const Vector3 at = point->GetTransform()->Position();
        EXPECT_LE(std::abs(at.x), 10.0f);
        EXPECT_LE(std::abs(at.z), 20.0f);
        EXPECT_EQ(point->GetTarget(), point->GetTransform());
    }
}

// The shipped layout has eight points, so each case writes its own points template and a small
// scene whose keeper refers to it, or to null.
TEST_F(PoolManagerTest, WithOnePointItIsAlwaysThatOneAndWithNoneItIsAnErrorAndNull)
{
    struct Case
    {
        const char* what;
        const char* points; // the map points template, or null for no template at all
        size_t count;
    };
    const Case cases[] = {
        {"one point",
         R"({"name": "Points", "children": [{"name": "P", "components": [{"type": "MapPoint"}]}]})", 1},
        {"no point", R"({"name": "Points", "children": [{"name": "P"}]})", 0},
        {"no template", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // SetUp already made a keeper, and Instance() below has to return the one from this case's
        // scene. The world is therefore rebuilt first, and m_pools is not used in this test.
        Rebuild();
        Engine::Testing::ScratchDir assets;
        std::filesystem::create_directories(assets / "Resources");
        // From here on "Points" is looked up in the scratch folder, so the root has to change
        // before the scene is prepared.
        Engine::AssetDatabase::SetRoot(assets.Path());
        if (c.points)
            std::ofstream(assets / "Resources/Points.template.json") << c.points;
        const std::string scene =
            std::string(R"({"objects": [{"name": "Keeper", "components": [{"type": "PoolManager",
            "fields": {"m_randomMapPointsPrefab": )") +
            (c.points ? "\"Points\"" : "null") + "}}]}]}";
        Engine::SceneLoader::Prepared prepared;
        ASSERT_TRUE(
            Engine::SceneLoader::PrepareFromText("Stage", "Scenes/Stage.scene.json", scene, -1, prepared));
        Engine::SceneLoader::Activate(prepared);
        PoolManager* pools = PoolManager::Instance();
        // Cleared after the scene is active, so that only errors from the draws below are counted
        // and not those from loading the bare scene.
        m_log.Clear();

        for (int i = 0; i < 20; ++i)
        {
            MapPoint* point = pools->ReturnRandomMapPoint();
            // A point must come back on each draw if the template has one, and null on each draw
            // otherwise.
            ASSERT_EQ(point != nullptr, c.count == 1);
            if (point)
            {
                EXPECT_EQ(point->GetGameObject()->Name(), "P");
            }
        }
        // Asks for at least one error over the 20 draws when there is no point, and for none at
        // all when there is one.
        EXPECT_EQ(m_log.Count(Engine::LogSeverity::ERROR) > 0, c.count == 0);
        // Put back before the scratch folder goes out of scope, so the next case rebuilds its
        // world from the default assets.
        Engine::AssetDatabase::SetDefaultRoot();
    }
}

// The second use matters: it shows that an effect which has already been through the pool still
// finds its way back.
TEST_F(PoolManagerTest, ADeathEffectGoesBackToItsPoolWhenItStopsEveryTimeItIsUsed)
{
    MWGameplay::Pool<Engine::ParticleSystem>& pool = m_pools->DeathPfxPool();
    for (int use = 0; use < 2; ++use)
    {
        SCOPED_TRACE(use);
        Engine::ParticleSystem* effect = pool.GetElement();
        ASSERT_NE(effect, nullptr);
        // Exactly one effect is out. On the second pass this also shows that the first use left no
        // effect missing and none counted twice.
        EXPECT_EQ(pool.IdleCount(), PoolManager::DEATH_PFX_UP_FRONT - 1);
        effect->GetTransform()->SetPosition(Vector3(2.0f, 0.0f, 3.0f));
        effect->Play();
        Frames(5);
        EXPECT_TRUE(effect->GetGameObject()->ActiveSelf()) << "still bursting";
        // Nothing here returns the effect by hand. It has to stop by itself within this time, and
        // is then switched off, under its home node and counted as idle again.
        RunSeconds(1.5);
        EXPECT_FALSE(effect->GetGameObject()->ActiveSelf());
        EXPECT_EQ(HomeOf(effect), "DeathEffects");
        EXPECT_EQ(pool.IdleCount(), PoolManager::DEATH_PFX_UP_FRONT);
    }
}

} // namespace
