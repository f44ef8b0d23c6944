// The tank's shell: its blast kills every living enemy within its radius, once each, with one
// burst per kill that removes itself; and a shell that hit goes back to its pool only once.

#include "TankTestWorld.h"

#include "game/Config/ConfigParams.h"
#include "game/Enemies/Enemy.h"
#include "game/Pools/PoolManager.h"
#include "game/Tank/TankBullet.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

#include <vector>

using Engine::Vector3;

namespace
{

class TankBulletTest : public Squad::Testing::TankTestWorld
{
protected:
    TankBullet* TakeShell(const Vector3& at)
    {
        TankBullet* shell = PoolManager::Instance()->TankBulletPool().GetElement();
        EXPECT_NE(shell, nullptr);
        if (shell)
            shell->GetTransform()->SetPosition(at);
        return shell;
    }
    size_t Blasts() { return CountLive<Engine::ParticleSystem>("ShellBlastPFX"); }
};

// The hit enemy, three more in the radius (one of them with a second collider) and one just
// outside: four die, four bursts, and the bursts are gone once they are over.
TEST_F(TankBulletTest, TheBlastKillsEachEnemyInItsRadiusOnceWithOneBurstEach)
{
    const float radius = ConfigParams::Instance().m_tankExplosionRadius;
    ASSERT_FLOAT_EQ(radius, 5.0f);
    const Vector3 at(0.0f, 0.5f, 10.0f);
    std::vector<Enemy*> inside;
    for (const Vector3& offset :
         {Vector3(0.0f), Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -3.5f), Vector3(-3.0f, 0.0f, 2.5f)})
        inside.push_back(MakeEnemy("Small", at + offset - Vector3(0.0f, 0.5f, 0.0f)));
    auto* extra = Engine::GameObject::Create("Fist");
    extra->SetLayer(inside[1]->GetGameObject()->Layer());
    extra->GetTransform()->SetParent(inside[1]->GetTransform(), false);
    extra->AddComponent<Engine::SphereCollider>();
    Enemy* outside = MakeEnemy("Small", at + Vector3(radius + 1.5f, -0.5f, 0.0f));
    Frame();

    TankBullet* shell = TakeShell(at);
    EXPECT_FLOAT_EQ(shell->Radius(), radius);
    shell->OnHit(inside[0]->GetTransform());
    for (const Enemy* enemy : inside)
        EXPECT_FALSE(enemy->IsAlive());
    EXPECT_TRUE(outside->IsAlive());
    EXPECT_EQ(Blasts(), inside.size());
    RunSeconds(2.0);
    EXPECT_EQ(Blasts(), 0u) << "each burst removes itself";
}

TEST_F(TankBulletTest, AShellThatHitIsReturnedOnceAndItsLifetimeDoesNotReturnItAgain)
{
    Enemy* enemy = MakeEnemy("Giant", Vector3(0.0f, 0.0f, 6.0f));
    Frame();
    auto& pool = PoolManager::Instance()->TankBulletPool();
    const size_t idle = pool.IdleCount();
    TankBullet* shell = TakeShell(Vector3(0.0f, 1.0f, 0.0f));
    shell->SetDirectionVelocity(Vector3(0.0f, 0.0f, 1.0f), 30.0f, 1);
    ASSERT_TRUE(RunUntil([shell] { return !shell->GetGameObject()->ActiveSelf(); }, 1.0)) << "it hit";
    EXPECT_FALSE(enemy->IsAlive()) << "the blast takes the hit enemy too";
    EXPECT_EQ(pool.IdleCount(), idle);
    shell->ReturnToPool();
    RunSeconds(Bullet::RETURN_DELAY_SECONDS + 0.5);
    EXPECT_EQ(pool.IdleCount(), idle) << "back in the pool once";
    EXPECT_EQ(shell->Body()->AngularVelocity(), Vector3(0.0f)) << "no spin carried into the next shot";
}

} // namespace
