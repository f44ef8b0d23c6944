// The tank's wheels: enemies run over while the tank is driven die crushed, once each; the
// crushing effect's odds; and the green skid marks after each kill.

#include "TankTestWorld.h"

#include "game/Config/ConfigParams.h"
#include "game/Enemies/Enemy.h"
#include "game/Enemies/Ragdoll.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

#include <vector>

using Engine::Vector3;

namespace
{

// Drives a real tank from the template over enemies and checks who dies, which effects play and
// for how long. A test makes the tank, switches crushing on through its crusher, places an enemy
// clear of it, then moves the tank onto that enemy and steps a few frames so that the contact is
// reported. The odds and the timer come from the shared ConfigParams, so a test that changes them
// has to reset the world afterwards.
class TankCrusherTest : public Squad::Testing::TankTestWorld
{
protected:
    // Drives the tank onto the enemy and lets the physics report it.
    void RunOver(Tank* tank, const Enemy* enemy)
    {
        // The tank is put in place at once instead of driven there, so the kill depends on the
        // crushing flag and the contact, not on the joystick or speed.
        tank->GetTransform()->SetPosition(enemy->GetTransform()->Position());
        Frames(3);
    }
    static bool AllPlaying(const std::vector<Engine::Ref<Engine::ParticleSystem>>& list, bool playing)
    {
        for (const auto& pfx : list)
            if (pfx->IsPlaying() != playing)
                return false;
        // An empty list fails for either value of `playing`; otherwise a tank without skid mark
        // effects would pass each check.
        return !list.empty();
    }
};

TEST_F(TankCrusherTest, OnlyTheDrivenTankCrushesAndAnEnemyDiesOnceHoweverManyCollidersItHas)
{
    for (bool crushing : {false, true})
    {
        SCOPED_TRACE(crushing);
        Reset();
        Tank* tank = MakeTank();
        Frame();
        Enemy* enemy = MakeEnemy("Large", Vector3(15.0f, 0.0f, 0.0f));
        auto* extra = Engine::GameObject::Create("Fist");
        // The second collider shares the enemy's layer and hangs under it, so one enemy can be
        // touched twice; the single ragdoll expected below shows that it still died once.
        extra->SetLayer(enemy->GetGameObject()->Layer());
        extra->GetTransform()->SetParent(enemy->GetTransform(), false);
        extra->AddComponent<Engine::SphereCollider>();
        Frame();
        tank->Crusher()->SetIsCrushing(crushing);
        RunOver(tank, enemy);
        EXPECT_EQ(enemy->IsAlive(), !crushing);
        EXPECT_EQ(CountLive<Ragdoll>(), crushing ? 1u : 0u);
        EXPECT_EQ(tank->Crusher()->IsGreenSkidEnabled(), crushing);
    }
}

TEST_F(TankCrusherTest, TheCrushingEffectPlaysOnEveryKillWhenTheOddsAreTwoOrLess)
{
    ASSERT_EQ(ConfigParams::Instance().m_crushingPFXProbability, 5);
    for (int32_t odds : {2, 1, 0})
    {
        SCOPED_TRACE(odds);
        Reset();
        Tank* tank = MakeTank(R"({})", Vector3(-20.0f, 0.0f, 0.0f));
        Frame();
        ConfigParams::Instance().m_crushingPFXProbability = odds; // the tuning is loaded afresh after a reset
        tank->Crusher()->SetIsCrushing(true);
        Engine::ParticleSystem* pfx = tank->Crusher()->CrushingPFX();
        ASSERT_NE(pfx, nullptr);
        for (int kill = 0; kill < 4; ++kill)
        {
            // Cleared before each kill, so an effect found playing afterwards was started by this
            // kill and not left over from the last one.
            pfx->Stop(true, Engine::ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
            // Each enemy appears 10 units beyond the place of the last kill, where the tank still
            // stands, so nothing is crushed before RunOver.
            Enemy* enemy = MakeEnemy("Small", Vector3(20.0f, 0.0f, 10.0f * static_cast<float>(kill)));
            Frame();
            RunOver(tank, enemy);
            ASSERT_FALSE(enemy->IsAlive());
            EXPECT_TRUE(pfx->IsPlaying()) << "kill " << kill;
        }
    }
    Reset();
    EXPECT_EQ(ConfigParams::Instance().m_crushingPFXProbability, 5) << "nothing carried into the next test";
}

// Two kills 3 s apart with the 5 s timer: green from the first kill until 5 s after the second.
TEST_F(TankCrusherTest, GreenSkidMarksLastTheirTimeAfterTheLatestKill)
{
    Tank* tank = MakeTank();
    Frame();
    TankCrusher* crusher = tank->Crusher();
    EXPECT_TRUE(AllPlaying(crusher->TankSkidMarkPFX(), true));
    EXPECT_TRUE(AllPlaying(crusher->GreenSkidMarkPFX(), false));
    ASSERT_FLOAT_EQ(ConfigParams::Instance().m_greenSkidMarkTimer, 5.0f);

    crusher->ActivateGreenSkidMarks();
    EXPECT_TRUE(crusher->IsGreenSkidEnabled());
    EXPECT_TRUE(AllPlaying(crusher->GreenSkidMarkPFX(), true));
    EXPECT_TRUE(AllPlaying(crusher->TankSkidMarkPFX(), false));
    RunSeconds(3.0);
    crusher->ActivateGreenSkidMarks();
    RunSeconds(4.9);
    EXPECT_TRUE(crusher->IsGreenSkidEnabled()) << "7.9 s after the first kill";
    // The second kill at 3 s moves the end to 8 s; the checks at 7.9 s and 8.1 s lie on either
    // side of it.
    RunSeconds(0.2);
    EXPECT_FALSE(crusher->IsGreenSkidEnabled());
    EXPECT_TRUE(AllPlaying(crusher->TankSkidMarkPFX(), true));
    EXPECT_TRUE(AllPlaying(crusher->GreenSkidMarkPFX(), false));
}

} // namespace
