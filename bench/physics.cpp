// The physics step with 1,000 bodies and 2,000 fast shots: through our components and
// PhysicsWorld, and the same work written directly on Bullet, in the same run (goal: at most
// 3 ms per step, and at most 1.2 times the direct version).
//
// Two direct versions: on Bullet as it comes (its dynamics world, its general sphere-box test,
// gyroscopic forces on), and on Bullet set up as the engine sets it up (the engine's dynamics
// world with the cheaper fast-body sweep, the closed-form sphere-box test, no gyroscopic
// forces). The first says what the engine saves over plain Bullet; the second isolates what
// the components, Transforms and notifications cost on top of the same Bullet work.
//
// The stage: a 100 x 100 arena (ground and four walls), 500 kinematic enemies moved by their
// Transforms every step (as navigation moves them), 500 dynamic crates, and 2,000 shots of
// radius 0.1 at 60 units per second with continuous detection and no gravity, each fired again
// from a new place every second (as the weapon pool does). Shots collide with the ground, the
// walls and the enemies' layer only. Every shot has a behaviour that counts collision enters.

#include "platform/physics/Physics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/SweptDynamicsWorld.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include "AllocationCounter.h"
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace
{
using namespace Engine;
using BulletConvert::ToBullet;

constexpr int ENEMY_COUNT = 500;
constexpr int CRATE_COUNT = 500;
constexpr int SHOT_COUNT = 2000;
constexpr float DT = 0.02f;
constexpr int SHOT_LIFE_STEPS = 50;
constexpr float SHOT_SPEED = 60.0f;
constexpr float SHOT_RADIUS = 0.1f;
constexpr float ARENA_HALF = 50.0f;
constexpr int WARM_UP_STEPS = 100;

constexpr int32_t GROUND = 9;
constexpr int32_t ENEMY = 11;
constexpr int32_t ENVIRONMENT = 12;
constexpr int32_t BULLET = 13;
constexpr int32_t BULLET_HITS = (1 << GROUND) | (1 << ENEMY) | (1 << ENVIRONMENT);

// ---------------------------------------------------------------------------------------------
// The stage, shared by both versions

struct Box
{
    Vector3 position;
    Vector3 size;
    int32_t layer;
};

struct Stage
{
    std::vector<Box> statics;
    std::vector<Vector3> enemies; // kinematic, 0.8 x 1.8 x 0.8
    std::vector<Vector3> crates;  // dynamic, 0.6 cube
    std::vector<Vector3> muzzles; // where shot k is fired from on its n-th firing: muzzles[(k + n) % size]
    std::vector<Vector3> headings;
};

Stage MakeStage()
{
    Stage stage;
    stage.statics = {
        {Vector3(0, -0.5f, 0), Vector3(2 * ARENA_HALF, 1, 2 * ARENA_HALF), GROUND},
        {Vector3(ARENA_HALF, 2, 0), Vector3(1, 4, 2 * ARENA_HALF), ENVIRONMENT},
        {Vector3(-ARENA_HALF, 2, 0), Vector3(1, 4, 2 * ARENA_HALF), ENVIRONMENT},
        {Vector3(0, 2, ARENA_HALF), Vector3(2 * ARENA_HALF, 4, 1), ENVIRONMENT},
        {Vector3(0, 2, -ARENA_HALF), Vector3(2 * ARENA_HALF, 4, 1), ENVIRONMENT},
    };
    for (int i = 0; i < ENEMY_COUNT; ++i)
        stage.enemies.emplace_back(-36.0f + 3.0f * static_cast<float>(i % 25), 0.9f,
                                   -30.0f + 3.0f * static_cast<float>(i / 25));
    for (int i = 0; i < CRATE_COUNT; ++i)
        stage.crates.emplace_back(-34.5f + 3.0f * static_cast<float>(i % 25), 0.3f,
                                  -28.5f + 3.0f * static_cast<float>(i / 25));
    uint32_t seed = 12345;
    auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 4096; ++i)
    {
        stage.muzzles.emplace_back(-40.0f + 80.0f * next(), 1.0f, -40.0f + 80.0f * next());
        const float angle = 6.2831853f * next();
        stage.headings.emplace_back(std::cos(angle) * SHOT_SPEED, 0.0f, std::sin(angle) * SHOT_SPEED);
    }
    return stage;
}

// Enemies sway sideways; shot k is fired again every SHOT_LIFE_STEPS steps, staggered.
Vector3 EnemyPosition(const Stage& stage, int i, int step)
{
    return stage.enemies[i] + Vector3(std::sin(0.05f * static_cast<float>(step + i)), 0.0f, 0.0f);
}
bool FiresNow(int shot, int step)
{
    return (step + shot) % SHOT_LIFE_STEPS == 0;
}
size_t Firing(const Stage& stage, int shot, int step)
{
    return (static_cast<size_t>(shot) + static_cast<size_t>(step / SHOT_LIFE_STEPS)) % stage.muzzles.size();
}

// ---------------------------------------------------------------------------------------------
// Through the engine

class ShotHits : public Behaviour
{
public:
    int hits = 0;
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

class EngineStage
{
public:
    explicit EngineStage(const Stage& stage) : m_stage(stage)
    {
        World::Get().Reset();
        Physics::IgnoreLayerCollision(BULLET, BULLET);
        for (int32_t layer = 0; layer < 32; ++layer)
            if (!(BULLET_HITS & (1 << layer)))
                Physics::IgnoreLayerCollision(BULLET, layer);
        for (const Box& box : stage.statics)
        {
            GameObject* object = Place("static", box.position, box.layer);
            object->AddComponent<BoxCollider>()->SetSize(box.size);
        }
        for (const Vector3& at : stage.enemies)
        {
            GameObject* object = Place("enemy", at, ENEMY);
            object->AddComponent<BoxCollider>()->SetSize(Vector3(0.8f, 1.8f, 0.8f));
            object->AddComponent<Rigidbody>()->SetIsKinematic(true);
            m_enemies.push_back(object->GetTransform());
        }
        for (const Vector3& at : stage.crates)
        {
            GameObject* object = Place("crate", at, ENEMY);
            object->AddComponent<BoxCollider>()->SetSize(Vector3(0.6f));
            object->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < SHOT_COUNT; ++i)
        {
            GameObject* object = Place("shot", stage.muzzles[Firing(stage, i, 0)], BULLET);
            object->AddComponent<SphereCollider>()->SetRadius(SHOT_RADIUS);
            auto* body = object->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            body->SetDetectionMode(CollisionDetectionMode::CONTINUOUS);
            body->SetMass(0.05f);
            body->SetVelocity(stage.headings[Firing(stage, i, 0)]);
            m_shots.push_back(body);
            m_hits.push_back(object->AddComponent<ShotHits>());
        }
        for (GameObject* object : m_objects)
            object->SetActive(true);
    }
    ~EngineStage() { World::Get().Reset(); }

    // Not inlined, so that an instruction counter can be pointed at one step.
    [[gnu::noinline]] void Step()
    {
        for (int i = 0; i < ENEMY_COUNT; ++i)
            m_enemies[i]->SetPosition(EnemyPosition(m_stage, i, m_step));
        for (int i = 0; i < SHOT_COUNT; ++i)
            if (FiresNow(i, m_step))
            {
                const size_t firing = Firing(m_stage, i, m_step);
                m_shots[i]->GetTransform()->SetPosition(m_stage.muzzles[firing]);
                m_shots[i]->SetVelocity(m_stage.headings[firing]);
                m_shots[i]->SetAngularVelocity(Vector3(0.0f));
            }
        PhysicsWorld::Get().PhysicsStep(DT);
        ++m_step;
    }
    int Hits() const
    {
        int total = 0;
        for (const ShotHits* h : m_hits)
            total += h->hits;
        return total;
    }

private:
    // Objects are finished before they are activated, as a stage loader or Instantiate makes
    // them: each body joins the world once, complete.
    GameObject* Place(const char* name, const Vector3& at, int32_t layer)
    {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        m_objects.push_back(object);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(at);
        return object;
    }

    const Stage& m_stage;
    std::vector<GameObject*> m_objects;
    std::vector<Transform*> m_enemies;
    std::vector<Rigidbody*> m_shots;
    std::vector<ShotHits*> m_hits;
    int m_step = 0;
};

// ---------------------------------------------------------------------------------------------
// Directly on Bullet: the same objects, filter rules, pose copies and enter detection

class DirectFilter final : public btOverlapFilterCallback
{
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// Plain Bullet without speculative contacts (as the engine): only the sweep that stops a fast
// body at the first surface, through the whole broadphase.
class PlainSweptWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override {}
};

enum class Setup
{
    PLAIN,  // Bullet as it comes
    ENGINE, // Bullet as the engine sets it up
};

struct DirectHitCounter
{
    virtual ~DirectHitCounter() = default;
    virtual void OnEnter() { ++hits; }
    int hits = 0;
};

template <Setup SETUP> class DirectStage
{
    using DynamicsWorld = std::conditional_t<SETUP == Setup::ENGINE, SweptDynamicsWorld, PlainSweptWorld>;

public:
    explicit DirectStage(const Stage& stage)
        : m_stage(stage), m_configuration(Pools()), m_dispatcher(&m_configuration),
          m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration)
    {
        if constexpr (SETUP == Setup::ENGINE)
        {
            m_boxSphere.m_swapped = true;
            m_dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                                     &m_sphereBox);
            m_dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                                     &m_boxSphere);
        }
        m_world.getPairCache()->setOverlapFilterCallback(&m_filter);
        m_world.setForceUpdateAllAabbs(false);
        m_broadphase.m_deferedcollide = true;
        m_world.setGravity(btVector3(0, -9.81f, 0));
        m_enemyShape = std::make_unique<btBoxShape>(btVector3(0.4f, 0.9f, 0.4f));
        m_crateShape = std::make_unique<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f));
        m_shotShape = std::make_unique<btSphereShape>(SHOT_RADIUS);
        for (const Box& box : stage.statics)
        {
            auto& shape =
                m_staticShapes.emplace_back(std::make_unique<btBoxShape>(ToBullet(box.size * 0.5f)));
            auto& object = m_statics.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(box.position)));
            object->forceActivationState(ISLAND_SLEEPING);
            Add(*object, box.layer);
        }
        for (const Vector3& at : stage.enemies)
        {
            btRigidBody& body = NewBody(0.0f, m_enemyShape.get(), at);
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
            AddBody(body, ENEMY);
            m_enemies.push_back(&body);
        }
        for (const Vector3& at : stage.crates)
            AddBody(NewBody(1.0f, m_crateShape.get(), at), ENEMY);
        for (int i = 0; i < SHOT_COUNT; ++i)
        {
            btRigidBody& body = NewBody(0.05f, m_shotShape.get(), stage.muzzles[Firing(stage, i, 0)]);
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
            body.setCcdMotionThreshold(SHOT_RADIUS);
            body.setCcdSweptSphereRadius(SHOT_RADIUS * 0.5f);
            body.setLinearVelocity(ToBullet(stage.headings[Firing(stage, i, 0)]));
            AddBody(body, BULLET);
            body.setUserIndex(i + 1);
            m_shots.push_back(&body);
        }
        m_counters.resize(SHOT_COUNT);
        m_positions.resize(m_bodies.size());
        m_rotations.resize(m_bodies.size());
        m_pairs[0].reserve(8192);
        m_pairs[1].reserve(8192);
    }
    ~DirectStage()
    {
        for (auto& body : m_bodies)
            m_world.removeRigidBody(body.get());
        for (auto& object : m_statics)
            m_world.removeCollisionObject(object.get());
    }

    [[gnu::noinline]] void Step()
    {
        for (int i = 0; i < ENEMY_COUNT; ++i)
        {
            const btTransform pose(btQuaternion::getIdentity(), ToBullet(EnemyPosition(m_stage, i, m_step)));
            m_enemies[i]->setWorldTransform(pose);
            m_enemies[i]->setInterpolationWorldTransform(pose);
        }
        for (int i = 0; i < SHOT_COUNT; ++i)
            if (FiresNow(i, m_step))
            {
                const size_t firing = Firing(m_stage, i, m_step);
                btRigidBody& shot = *m_shots[i];
                const btTransform pose(btQuaternion::getIdentity(), ToBullet(m_stage.muzzles[firing]));
                shot.setWorldTransform(pose);
                shot.setInterpolationWorldTransform(pose);
                shot.setLinearVelocity(ToBullet(m_stage.headings[firing]));
                shot.setAngularVelocity(btVector3(0, 0, 0));
                shot.activate();
            }
        m_world.stepSimulation(DT, 0, DT);
        CopyPoses();
        DetectEnters();
        ++m_step;
    }
    size_t TouchingPairs() const { return m_pairs[0].size(); }
    int Hits() const
    {
        int total = 0;
        for (const DirectHitCounter& c : m_counters)
            total += c.hits;
        return total;
    }

private:
    using Pair = std::pair<uint64_t, const btCollisionObject*>;

    static btDefaultCollisionConstructionInfo Pools()
    {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        return info;
    }
    void Add(btCollisionObject& object, int32_t layer)
    {
        m_world.addCollisionObject(&object, 1 << layer, layer == BULLET ? BULLET_HITS : ~0);
    }
    btRigidBody& NewBody(float mass, btCollisionShape* shape, const Vector3& at)
    {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBullet(at));
        auto& body = m_bodies.emplace_back(std::make_unique<btRigidBody>(info));
        body->setSleepingThresholds(0.1f, 0.1f);
        body->setDamping(0.0f, AngularDamping());
        if constexpr (SETUP == Setup::ENGINE)
            body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        return *body;
    }
    void AddBody(btRigidBody& body, int32_t layer)
    {
        m_world.addRigidBody(&body, 1 << layer, layer == BULLET ? BULLET_HITS : ~0);
    }
    // What the game reads back: the pose of every body that moved.
    void CopyPoses()
    {
        for (size_t i = 0; i < m_bodies.size(); ++i)
        {
            const btRigidBody& body = *m_bodies[i];
            if (body.isStaticOrKinematicObject() || !body.isActive())
                continue;
            m_positions[i] = body.getWorldTransform().getOrigin();
            m_rotations[i] = body.getWorldTransform().getRotation();
        }
    }
    // Touching pairs that somebody listens to (a shot's), sorted, compared with the last step's;
    // a new pair is a hit.
    void DetectEnters()
    {
        std::swap(m_pairs[0], m_pairs[1]);
        std::vector<Pair>& now = m_pairs[0];
        const std::vector<Pair>& before = m_pairs[1];
        now.clear();
        for (int m = 0; m < m_dispatcher.getNumManifolds(); ++m)
        {
            const btPersistentManifold& manifold = *m_dispatcher.getManifoldByIndexInternal(m);
            bool touching = false;
            for (int p = 0; p < manifold.getNumContacts() && !touching; ++p)
                touching = manifold.getContactPoint(p).getDistance() <= PhysicsWorld::CONTACT_OFFSET;
            if (!touching)
                continue;
            auto a = reinterpret_cast<uintptr_t>(manifold.getBody0());
            auto b = reinterpret_cast<uintptr_t>(manifold.getBody1());
            const btCollisionObject* shot = manifold.getBody0()->getUserIndex() > 0   ? manifold.getBody0()
                                            : manifold.getBody1()->getUserIndex() > 0 ? manifold.getBody1()
                                                                                      : nullptr;
            if (!shot)
                continue; // only shots listen
            now.emplace_back((static_cast<uint64_t>(std::min(a, b)) << 20) ^ std::max(a, b), shot);
        }
        // A fast shot's pair can have two manifolds (the swept one and the plain one): count once.
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        size_t j = 0;
        for (const Pair& pair : now)
        {
            while (j < before.size() && before[j].first < pair.first)
                ++j;
            const bool entered = j == before.size() || before[j].first != pair.first;
            if (entered && pair.second)
                m_counters[pair.second->getUserIndex() - 1].OnEnter();
        }
    }

    // The engine's default angular drag (0.05 per second) as Bullet damping over one step.
    static float AngularDamping() { return 1.0f - std::pow(1.0f - 0.05f * DT, 1.0f / DT); }

    const Stage& m_stage;
    btSphereBoxCollisionAlgorithm::CreateFunc m_sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc m_boxSphere;
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    DynamicsWorld m_world;
    DirectFilter m_filter;
    std::unique_ptr<btCollisionShape> m_enemyShape;
    std::unique_ptr<btCollisionShape> m_crateShape;
    std::unique_ptr<btCollisionShape> m_shotShape;
    std::vector<std::unique_ptr<btCollisionShape>> m_staticShapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_statics;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::vector<btRigidBody*> m_enemies;
    std::vector<btRigidBody*> m_shots;
    std::vector<DirectHitCounter> m_counters;
    std::vector<btVector3> m_positions;
    std::vector<btQuaternion> m_rotations;
    std::vector<Pair> m_pairs[2];
    int m_step = 0;
};

template <class S> void WarmUp(S& stage)
{
    for (int i = 0; i < WARM_UP_STEPS; ++i)
        stage.Step();
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// ---------------------------------------------------------------------------------------------

void BM_EngineStep(benchmark::State& state)
{
    const Stage stage = MakeStage();
    EngineStage engine(stage);
    WarmUp(engine);
    const int hitsBefore = engine.Hits();
    const uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
        engine.Step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] =
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / steps;
    state.counters["hits_per_step"] = static_cast<double>(engine.Hits() - hitsBefore) / steps;
    state.counters["touching_pairs"] = static_cast<double>(PhysicsWorld::Get().TouchingPairCount());
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMillisecond)->Iterations(500);

template <Setup SETUP> void BM_DirectStep(benchmark::State& state)
{
    const Stage stage = MakeStage();
    DirectStage<SETUP> direct(stage);
    WarmUp(direct);
    const int hitsBefore = direct.Hits();
    const uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
        direct.Step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] =
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / steps;
    state.counters["hits_per_step"] = static_cast<double>(direct.Hits() - hitsBefore) / steps;
    state.counters["touching_pairs"] = static_cast<double>(direct.TouchingPairs());
}
void BM_DirectPlainBulletStep(benchmark::State& state)
{
    BM_DirectStep<Setup::PLAIN>(state);
}
void BM_DirectEngineSetupStep(benchmark::State& state)
{
    BM_DirectStep<Setup::ENGINE>(state);
}
BENCHMARK(BM_DirectPlainBulletStep)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_DirectEngineSetupStep)->Unit(benchmark::kMillisecond)->Iterations(500);

// The engine and one direct version stepped in turn, so that both see the same machine state;
// the ratio is the figure to read. Against Bullet set up the same way it is the wrappers' cost;
// against plain Bullet, what the engine's set-up saves.
template <Setup SETUP> void EngineAgainst(benchmark::State& state)
{
    const Stage stage = MakeStage();
    EngineStage engine(stage);
    DirectStage<SETUP> direct(stage);
    WarmUp(engine);
    WarmUp(direct);
    double engineMs = 0.0;
    double directMs = 0.0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step();
        const auto t1 = std::chrono::steady_clock::now();
        direct.Step();
        const auto t2 = std::chrono::steady_clock::now();
        engineMs += Milliseconds(t1 - t0);
        directMs += Milliseconds(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / steps;
    state.counters["direct_ms"] = directMs / steps;
    state.counters["ratio"] = engineMs / directMs;
}
void BM_EngineAgainstDirect(benchmark::State& state)
{
    EngineAgainst<Setup::ENGINE>(state);
}
void BM_EngineAgainstPlainBullet(benchmark::State& state)
{
    EngineAgainst<Setup::PLAIN>(state);
}
BENCHMARK(BM_EngineAgainstDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_EngineAgainstPlainBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

} // namespace

BENCHMARK_MAIN();
