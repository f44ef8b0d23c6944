// The grid that weapons search for the nearest enemy must give exactly what a scan of the enemy
// list in order gives, ties and the edge of the range included, and rebuild without allocating.

#include "support/AllocationCount.h"
#include "support/TestWorld.h"

#include "game/Enemies/Enemy.h"
#include "game/Weapons/EnemyGrid.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <limits>
#include <vector>

using Engine::Vector3;

namespace
{

class EnemyGridTest : public Squad::Testing::TestWorld
{
protected:
    Enemy* Place(const Vector3& position)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Enemy");
        object->GetTransform()->SetPosition(position);
        Enemy* enemy = object->AddComponent<Enemy>();
        m_enemies.emplace_back(enemy);
        return enemy;
    }

    // What a weapon's scan of the list in order chooses.
    Enemy* Scan(const Vector3& from, float sqrRange) const
    {
        Enemy* chosen = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const Engine::Ref<Enemy>& ref : m_enemies)
        {
            Enemy* enemy = ref.Get();
            if (!enemy || !enemy->IsAlive())
                continue;
            const float d = Engine::Vec3::SqrMagnitude(enemy->GetTransform()->Position() - from);
            if (d <= sqrRange && d <= best)
            {
                chosen = enemy;
                best = d;
            }
        }
        return chosen;
    }

    std::vector<Engine::Ref<Enemy>> m_enemies;
};

TEST_F(EnemyGridTest, ChoosesWhatTheListScanChoosesIncludingTiesAndTheEdgeOfTheRange)
{
    Engine::RandomGenerator random(11);
    // Positions on a coarse lattice, so that many enemies share a distance or a spot; a few far
    // away, which make the cells grow; and one at a position that is not a number.
    for (int i = 0; i < 300; ++i)
        Place(Vector3(static_cast<float>(random.Range(-12, 13)), static_cast<float>(random.Range(0, 2)),
                      static_cast<float>(random.Range(-25, 26))));
    Place(Vector3(900.0f, 0.0f, -700.0f));
    Place(Vector3(-5000.0f, 0.0f, 40.0f));
    Place(Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    m_enemies[7]->GetGameObject()->SetActive(false); // died since the list was read

    EnemyGrid grid;
    grid.Rebuild(m_enemies);
    EXPECT_GT(grid.CellSize(), EnemyGrid::DEFAULT_CELL_SIZE);
    for (int i = 0; i < 2000; ++i)
    {
        const Vector3 from(static_cast<float>(random.Range(-14, 15)), static_cast<float>(random.Range(0, 2)),
                           static_cast<float>(random.Range(-27, 28)));
        // Whole squared distances hit the edge of the range exactly for lattice positions.
        const float sqrRange =
            i % 4 == 0 ? random.Range(0.0f, 40.0f) : static_cast<float>(random.Range(0, 40));
        ASSERT_EQ(grid.Nearest(from, sqrRange), Scan(from, sqrRange))
            << "from " << from.x << ", " << from.y << ", " << from.z << " within " << sqrRange;
    }
    const Vector3 origin(0.0f);
    for (const float odd :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(grid.Nearest(origin, odd), Scan(origin, odd)) << odd;
}

TEST_F(EnemyGridTest, RebuildingAndSearchingAllocateNothingOnceTheCrowdHasBeenSeen)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    for (int i = 0; i < 200; ++i)
        Place(Vector3(static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)));
    EnemyGrid grid;
    grid.Rebuild(m_enemies);
    Squad::Testing::AllocationCount allocations;
    for (int round = 0; round < 10; ++round)
    {
        m_enemies[static_cast<size_t>(round)]->GetTransform()->SetPosition(
            Vector3(-3.0f * round, 0.0f, 2.0f));
        grid.Rebuild(m_enemies);
        EXPECT_NE(grid.Nearest(Vector3(5.0f, 0.0f, 5.0f), 10.0f), nullptr);
    }
    EXPECT_EQ(allocations.Value(), 0);
}

} // namespace
