#include "RenderFixture.h"
#include "support/AllocationCount.h"

#include "platform/render/ParticleSystem.h"

using namespace RenderTesting;

namespace
{
// Counts the stopped notifications of a system.
struct StopCounter
{
    int count = 0;
    void OnStopped(ParticleSystem*) { ++count; }
};

class ParticleSystemTest : public RenderFixture
{
protected:
    // Headless by default: the simulation and the notification must not need a renderer.
    void SetUp() override
    {
        RenderFixture::SetUp();
        RenderSystem::Get().SetRenderer(nullptr);
    }

    ParticleSystem* MakeSystem(const ParticleSettings& settings, const char* name = "Particles")
    {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false); // settings first, then playOnAwake
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->SetSettings(settings);
        system->stopped.Subscribe(&m_stops, &StopCounter::OnStopped);
        object->SetActive(true);
        return system;
    }

    static ParticleSettings OneShot(int32_t burst, float lifetime)
    {
        ParticleSettings s;
        s.looping = false;
        s.duration = 1.0f;
        s.rateOverTime = 0.0f;
        s.bursts = {ParticleBurst{0.0f, burst, 1, 0.01f}};
        s.startLifetime = ParticleRange(lifetime);
        return s;
    }

    StopCounter m_stops;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime)
{
    ParticleSettings s;
    s.rateOverTime = 10.0f;
    s.startLifetime = ParticleRange(1.0f);
    ParticleSystem* system = MakeSystem(s);
    struct Sample
    {
        int frames;
        size_t alive;
    };
    // 0.02 s frames: 10 per second, each living 1 s, so the count levels off at 10.
    const Sample samples[] = {{4, 0}, {1, 1}, {20, 5}, {25, 10}, {50, 10}};
    for (const Sample& sample : samples)
    {
        Frames(sample.frames);
        EXPECT_EQ(system->ParticleCount(), sample.alive) << "at " << Engine::Time::Elapsed() << " s";
    }
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(m_stops.count, 0); // looping: never stops by itself
}

// A small system (a pooled shot's trail) has room for all its particles once enabled: emitting,
// dying and emitting again never reach the heap.
TEST_F(ParticleSystemTest, ASmallSystemEmitsWithoutAllocating)
{
    SQUAD_REQUIRE_ALLOCATION_COUNT();
    ParticleSettings s;
    s.rateOverTime = 50.0f;
    s.maxParticles = 6;
    s.startLifetime = ParticleRange(0.1f);
    ParticleSystem* system = MakeSystem(s);
    Squad::Testing::AllocationCount count;
    Frames(60);
    EXPECT_EQ(count.Value(), 0);
    EXPECT_GT(system->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, OneShotStopsWhenItsLastParticleDiesAndSaysSoOnce)
{
    ParticleSystem* system = MakeSystem(OneShot(5, 1.5f));
    Frame();
    EXPECT_EQ(system->ParticleCount(), 5u);
    Frames(60); // 1.22 s: the emission is over, the particles live on
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->IsAlive());
    EXPECT_EQ(m_stops.count, 0);
    Frames(20); // past 1.5 s
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(m_stops.count, 1);
    Frames(50);
    system->Stop();
    Frame();
    EXPECT_EQ(m_stops.count, 1);

    system->Play(); // playing again re-arms the notification
    Frames(80);
    EXPECT_EQ(m_stops.count, 2);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishUnlessToldToClear)
{
    ParticleSettings s;
    s.rateOverTime = 50.0f;
    s.startLifetime = ParticleRange(0.5f);
    ParticleSystem* system = MakeSystem(s);
    Frames(10);
    ASSERT_GT(system->ParticleCount(), 0u);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsStopped()); // particles still live
    const size_t before = system->ParticleCount();
    Frame();
    EXPECT_LE(system->ParticleCount(), before); // no new ones
    EXPECT_EQ(m_stops.count, 0);
    Frames(30);
    EXPECT_EQ(m_stops.count, 1);

    system->Play();
    Frames(10);
    system->Stop(true, ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_EQ(m_stops.count, 1); // never from inside Stop
    Frame();
    EXPECT_EQ(m_stops.count, 2);
}

TEST_F(ParticleSystemTest, ClearEmptiesAStoppedSystemWhichThenReportsItself)
{
    ParticleSystem* system = MakeSystem(OneShot(8, 5.0f));
    Frames(5);
    system->Stop();
    Frames(5);
    EXPECT_EQ(m_stops.count, 0);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0u);
    Frame();
    EXPECT_EQ(m_stops.count, 1);
    // Clearing a playing system empties it but it goes on.
    ParticleSettings looping;
    looping.rateOverTime = 100.0f;
    ParticleSystem* fountain = MakeSystem(looping, "Fountain");
    Frames(5);
    fountain->Clear();
    EXPECT_EQ(fountain->ParticleCount(), 0u);
    Frames(5);
    EXPECT_GT(fountain->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEveryCycle)
{
    ParticleSettings s;
    s.duration = 0.5f;
    s.rateOverTime = 0.0f;
    s.bursts = {ParticleBurst{0.1f, 3, 2, 0.05f}}; // 3 at 0.1 s and 3 at 0.15 s of each cycle
    s.startLifetime = ParticleRange(10.0f);
    ParticleSystem* system = MakeSystem(s);
    Frames(5); // 0.1 s: the first burst fires at the step that reaches it
    EXPECT_EQ(system->ParticleCount(), 0u);
    Frame();
    EXPECT_EQ(system->ParticleCount(), 3u);
    Frames(44); // 1.0 s: two full cycles
    EXPECT_EQ(system->ParticleCount(), 12u);
}

TEST_F(ParticleSystemTest, StopActionsRunAfterTheNotification)
{
    ParticleSettings s = OneShot(1, 0.1f);
    s.stopAction = ParticleStopAction::DISABLE;
    ParticleSystem* disabled = MakeSystem(s, "Disabled");
    s.stopAction = ParticleStopAction::DESTROY;
    const Ref<ParticleSystem> destroyed(MakeSystem(s, "Destroyed"));
    Frames(55); // the one-shot's duration is 1 s
    EXPECT_EQ(m_stops.count, 2);
    EXPECT_FALSE(disabled->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(destroyed);
    // Deactivation clears without a notification; activation plays again (play on awake).
    disabled->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(disabled->ParticleCount(), 1u);
    disabled->GetGameObject()->SetActive(false);
    Frames(55);
    EXPECT_EQ(m_stops.count, 2);
    EXPECT_EQ(disabled->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ListenersMayReturnTheEffectToAPoolDuringTheNotification)
{
    // Two effects ending in the same frame; the first one's listener deactivates the second.
    ParticleSystem* first = MakeSystem(OneShot(1, 0.1f), "First");
    ParticleSystem* second = MakeSystem(OneShot(1, 0.1f), "Second");
    int heard = 0;
    first->stopped.Subscribe(
        [&](ParticleSystem* s)
        {
            ++heard;
            s->GetGameObject()->SetActive(false);
            second->GetGameObject()->SetActive(false);
        });
    second->stopped.Subscribe([&](ParticleSystem*) { ++heard; });
    Frames(55);
    EXPECT_EQ(heard, 1); // the second was deactivated before its turn
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystems)
{
    ParticleSettings s;
    s.playOnAwake = false;
    s.rateOverTime = 100.0f;
    ParticleSystem* parent = MakeSystem(s, "Parent");
    ParticleSystem* child = MakeSystem(s, "Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    ParticleSystem* grandchild = MakeSystem(s, "Grandchild");
    grandchild->GetTransform()->SetParent(child->GetTransform());
    Frames(2);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(grandchild->IsPlaying());
    Frames(5);
    parent->Stop(false); // this system only
    EXPECT_TRUE(child->IsPlaying());
    parent->Clear();
    EXPECT_EQ(grandchild->ParticleCount(), 0u);
    EXPECT_TRUE(parent->IsAlive()); // the children still emit
    parent->Stop();
    EXPECT_FALSE(grandchild->IsPlaying());
}

TEST_F(ParticleSystemTest, SimulateFreezesARepeatableMoment)
{
    ParticleSettings s = OneShot(20, 2.0f);
    s.shape = ParticleShape::SPHERE;
    s.startSpeed = ParticleRange(1.0f, 4.0f);
    s.gravityModifier = 1.0f;
    s.randomSeed = 77;
    ParticleSystem* a = MakeSystem(s, "A");
    ParticleSystem* b = MakeSystem(s, "B");
    Frames(3); // b has moved on; Simulate restarts it
    a->Simulate(0.5f);
    b->Simulate(0.5f);
    ASSERT_EQ(a->ParticleCount(), 20u);
    ASSERT_EQ(b->ParticleCount(), 20u);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    EXPECT_NEAR(a->Particles()[0].age, 0.5f, 1e-5f);
    EXPECT_TRUE(a->IsPaused());
    const Vector3 frozen = a->Particles()[0].position;
    Frames(10);
    EXPECT_EQ(a->Particles()[0].position, frozen);
    a->Play(); // resumes
    Frame();
    EXPECT_NE(a->Particles()[0].position, frozen);
}

TEST_F(ParticleSystemTest, TheParticleLimitHolds)
{
    ParticleSettings s = OneShot(500, 5.0f);
    s.maxParticles = 100;
    ParticleSystem* system = MakeSystem(s);
    Frame();
    EXPECT_EQ(system->ParticleCount(), 100u);
    system->Emit(10);
    EXPECT_EQ(system->ParticleCount(), 100u);
}

TEST_F(ParticleSystemTest, DrawnParticlesGrowAndFadeOverTheirLife)
{
    RenderSystem::Get().SetRenderer(&m_renderer);
    MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
    ParticleSettings s = OneShot(1, 1.0f);
    s.startSpeed = ParticleRange(0.0f);
    s.startSize = ParticleRange(2.0f);
    s.sizeAtDeath = 3.0f;
    s.startColor = Color(1.0f, 0.5f, 0.0f, 1.0f);
    s.colorAtDeath = Color(1.0f, 1.0f, 1.0f, 0.0f);
    s.simulationSpace = ParticleSimulationSpace::WORLD;
    ParticleSystem* system = MakeSystem(s);
    system->GetTransform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    system->Simulate(0.5f);
    Frame();
    const auto& drawn = OnlyCamera().particles;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].size, 2.0f * 2.0f, 1e-4f); // half way from x1 to x3
    EXPECT_NEAR(drawn[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(drawn[0].color.g, 0.5f, 1e-4f);
    EXPECT_EQ(OnlyCamera().particleBatches, 1u);
}

} // namespace
