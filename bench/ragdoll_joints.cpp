// Ragdolls falling into a pit and piling up: 50, 100 and 200 ragdolls of 10 bodies and 9 joints
// (5 character joints, 4 hinges), through our components, and the same bodies and constraints
// written directly on Bullet set up as the engine sets it up (PhysicsBackend), stepped in turn
// in the same run. The figures: milliseconds per step for each, their ratio (what the
// components, Transforms and joint bookkeeping cost on top of the same Bullet work), and the
// allocations per step once the pile has formed (must be zero).
//
// The ragdolls are copies of one jointed hierarchy (pelvis at the root, the bones below it),
// made by Instantiate as the game makes them, dropped in layers over an 8 x 8 pit with walls,
// each turned differently so that they land and tumble in different ways. A run is 300 steps
// (6 seconds): the fall, the landing and the settling pile.

#include "platform/core/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
using namespace Engine;
using BulletConvert::ToBullet;

constexpr float DT = 0.02f;
constexpr int STEPS = 300;
constexpr int SETTLED_FROM = 200; // allocations are counted from this step on
constexpr float PIT_HALF = 4.0f;
constexpr int PER_LAYER = 9; // a 3 x 3 grid of drop places
constexpr float LAYER_HEIGHT = 2.0f;

// ---------------------------------------------------------------------------------------------
// The ragdoll, shared by both versions

enum class Kind
{
    ROOT,
    CHARACTER,
    HINGE,
};

struct Bone
{
    const char* name;
    int parent;     // index in BONES; -1 for the root
    Vector3 offset; // from the parent's origin (no bone is turned)
    Vector3 size;
    float mass;
    Kind kind;
    Vector3 anchor; // in the bone's space, at its end next to the parent
    Vector3 axis;
    Vector3 swingAxis;
    float swing; // character joints: both swing limits; hinges: the upper limit (lower is 0)
    float twist; // character joints: the symmetric twist range
};

constexpr Bone BONES[] = {
    {"Pelvis", -1, {0, 0, 0}, {0.35f, 0.2f, 0.2f}, 3.0f, Kind::ROOT, {}, {}, {}, 0, 0},
    {"Spine",
     0,
     {0, 0.35f, 0},
     {0.35f, 0.5f, 0.2f},
     3.0f,
     Kind::CHARACTER,
     {0, -0.25f, 0},
     {0, 1, 0},
     {1, 0, 0},
     30,
     20},
    {"UpperArmL",
     1,
     {-0.3f, 0.15f, 0},
     {0.3f, 0.1f, 0.1f},
     1.0f,
     Kind::CHARACTER,
     {0.15f, 0, 0},
     {-1, 0, 0},
     {0, 1, 0},
     60,
     30},
    {"ForearmL",
     2,
     {-0.3f, 0, 0},
     {0.3f, 0.1f, 0.1f},
     1.0f,
     Kind::HINGE,
     {0.15f, 0, 0},
     {0, 1, 0},
     {},
     120,
     0},
    {"UpperArmR",
     1,
     {0.3f, 0.15f, 0},
     {0.3f, 0.1f, 0.1f},
     1.0f,
     Kind::CHARACTER,
     {-0.15f, 0, 0},
     {1, 0, 0},
     {0, 1, 0},
     60,
     30},
    {"ForearmR",
     4,
     {0.3f, 0, 0},
     {0.3f, 0.1f, 0.1f},
     1.0f,
     Kind::HINGE,
     {-0.15f, 0, 0},
     {0, -1, 0},
     {},
     120,
     0},
    {"ThighL",
     0,
     {-0.1f, -0.35f, 0},
     {0.15f, 0.45f, 0.15f},
     2.0f,
     Kind::CHARACTER,
     {0, 0.225f, 0},
     {0, -1, 0},
     {1, 0, 0},
     45,
     20},
    {"ShinL",
     6,
     {0, -0.45f, 0},
     {0.12f, 0.45f, 0.12f},
     1.5f,
     Kind::HINGE,
     {0, 0.225f, 0},
     {1, 0, 0},
     {},
     120,
     0},
    {"ThighR",
     0,
     {0.1f, -0.35f, 0},
     {0.15f, 0.45f, 0.15f},
     2.0f,
     Kind::CHARACTER,
     {0, 0.225f, 0},
     {0, -1, 0},
     {1, 0, 0},
     45,
     20},
    {"ShinR",
     8,
     {0, -0.45f, 0},
     {0.12f, 0.45f, 0.12f},
     1.5f,
     Kind::HINGE,
     {0, 0.225f, 0},
     {1, 0, 0},
     {},
     120,
     0},
};
constexpr int BONE_COUNT = static_cast<int>(sizeof(BONES) / sizeof(BONES[0]));

// Where bone b sits relative to the ragdoll's root.
Vector3 OffsetFromRoot(int b)
{
    Vector3 offset{};
    for (; b >= 0; b = BONES[b].parent)
        offset += BONES[b].offset;
    return offset;
}

struct Drop
{
    Vector3 position;
    Quaternion rotation;
};

std::vector<Drop> Drops(int count)
{
    std::vector<Drop> drops;
    uint32_t seed = 2024;
    auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i)
    {
        const int slot = i % PER_LAYER;
        const int layer = i / PER_LAYER;
        const Vector3 at(-2.5f + 2.5f * static_cast<float>(slot % 3),
                         2.0f + LAYER_HEIGHT * static_cast<float>(layer),
                         -2.5f + 2.5f * static_cast<float>(slot / 3));
        drops.push_back({at, Quat::Euler(90.0f * next(), 360.0f * next(), 60.0f * next() - 30.0f)});
    }
    return drops;
}

struct Wall
{
    Vector3 position;
    Vector3 size;
};

constexpr Wall PIT[] = {
    {{0, -0.5f, 0}, {2 * PIT_HALF + 2, 1, 2 * PIT_HALF + 2}}, {{PIT_HALF + 0.5f, 3, 0}, {1, 6, 2 * PIT_HALF}},
    {{-PIT_HALF - 0.5f, 3, 0}, {1, 6, 2 * PIT_HALF}},         {{0, 3, PIT_HALF + 0.5f}, {2 * PIT_HALF, 6, 1}},
    {{0, 3, -PIT_HALF - 0.5f}, {2 * PIT_HALF, 6, 1}},
};

// ---------------------------------------------------------------------------------------------
// Through the engine

class EngineStage
{
public:
    explicit EngineStage(const std::vector<Drop>& drops)
    {
        World::Get().Reset();
        for (const Wall& wall : PIT)
        {
            GameObject* object = GameObject::Create("Wall");
            object->GetTransform()->SetPosition(wall.position);
            object->AddComponent<BoxCollider>()->SetSize(wall.size);
        }
        GameObject* original = MakeRagdoll();
        for (const Drop& drop : drops)
            m_ragdolls.push_back(Instantiate(original, drop.position, drop.rotation));
        for (GameObject* ragdoll : m_ragdolls)
            ragdoll->SetActive(true);
    }
    ~EngineStage() { World::Get().Reset(); }

    [[gnu::noinline]] void Step() { PhysicsWorld::Get().PhysicsStep(DT); }

    // How the pile ended: the height of its top, and how many bodies still move.
    void Pile(float& top, int& awake) const
    {
        top = 0.0f;
        awake = 0;
        std::vector<Rigidbody*> bodies;
        for (GameObject* ragdoll : m_ragdolls)
        {
            bodies.clear();
            ragdoll->GetComponentsInChildren<Rigidbody>(bodies);
            for (Rigidbody* body : bodies)
            {
                top = std::max(top, body->Position().y);
                awake += body->IsSleeping() ? 0 : 1;
            }
        }
    }
    int LinkedJoints() const
    {
        int linked = 0;
        std::vector<Joint*> joints;
        for (GameObject* ragdoll : m_ragdolls)
        {
            joints.clear();
            ragdoll->GetComponentsInChildren<Joint>(joints);
            for (Joint* joint : joints)
                linked += joint->IsLinked() ? 1 : 0;
        }
        return linked;
    }

private:
    // The hierarchy every ragdoll is copied from; inactive, as a pooled template would be.
    static GameObject* MakeRagdoll()
    {
        std::vector<GameObject*> bones;
        for (const Bone& bone : BONES)
        {
            GameObject* object = GameObject::Create(bone.name);
            if (bone.parent < 0)
                object->SetActive(false);
            else
                object->GetTransform()->SetParent(bones[bone.parent]->GetTransform(), false);
            object->GetTransform()->SetLocalPosition(bone.offset);
            object->AddComponent<BoxCollider>()->SetSize(bone.size);
            auto* body = object->AddComponent<Rigidbody>();
            body->SetMass(bone.mass);
            if (bone.kind == Kind::CHARACTER)
            {
                auto* joint = object->AddComponent<CharacterJoint>();
                Configure(*joint, bone, bones);
                joint->SetSwingAxis(bone.swingAxis);
                joint->SetSwing1Limit(bone.swing);
                joint->SetSwing2Limit(bone.swing);
                joint->SetLowTwistLimit(-bone.twist);
                joint->SetHighTwistLimit(bone.twist);
            }
            else if (bone.kind == Kind::HINGE)
            {
                auto* joint = object->AddComponent<HingeJoint>();
                Configure(*joint, bone, bones);
                joint->SetUseLimits(true);
                joint->SetLimits(JointLimits{0.0f, bone.swing});
            }
            bones.push_back(object);
        }
        return bones[0];
    }
    static void Configure(Joint& joint, const Bone& bone, const std::vector<GameObject*>& bones)
    {
        joint.SetConnectedBody(bones[bone.parent]->GetComponent<Rigidbody>());
        joint.SetAnchor(bone.anchor);
        joint.SetAxis(bone.axis);
    }

    std::vector<GameObject*> m_ragdolls;
};

// ---------------------------------------------------------------------------------------------
// Directly on Bullet, set up as the engine sets it up: the same bodies and constraints

class DirectStage
{
public:
    explicit DirectStage(const std::vector<Drop>& drops)
    {
        m_backend.World().setGravity(btVector3(0, -9.81f, 0));
        for (const Wall& wall : PIT)
        {
            auto& shape = m_shapes.emplace_back(std::make_unique<btBoxShape>(ToBullet(wall.size * 0.5f)));
            auto& object = m_statics.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(wall.position)));
            object->forceActivationState(ISLAND_SLEEPING);
            m_backend.World().addCollisionObject(object.get());
        }
        for (const Bone& bone : BONES)
            m_shapes.emplace_back(std::make_unique<btBoxShape>(ToBullet(bone.size * 0.5f)));
        for (const Drop& drop : drops)
            AddRagdoll(drop);
        m_poses.resize(m_bodies.size());
    }
    ~DirectStage()
    {
        for (auto& constraint : m_constraints)
            m_backend.World().removeConstraint(constraint.get());
        for (auto& body : m_bodies)
            m_backend.World().removeRigidBody(body.get());
        for (auto& object : m_statics)
            m_backend.World().removeCollisionObject(object.get());
    }

    [[gnu::noinline]] void Step()
    {
        m_backend.World().stepSimulation(DT, 0, DT);
        // What the engine hands back to Transforms: the pose of every awake body.
        for (size_t i = 0; i < m_bodies.size(); ++i)
            if (m_bodies[i]->isActive())
                m_poses[i] = m_bodies[i]->getWorldTransform();
    }

private:
    void AddRagdoll(const Drop& drop)
    {
        const size_t first = m_bodies.size();
        const float angularDamping = 1.0f - std::pow(1.0f - 0.05f * DT, 1.0f / DT);
        for (int b = 0; b < BONE_COUNT; ++b)
        {
            const Bone& bone = BONES[b];
            btCollisionShape* shape = m_shapes[std::size(PIT) + static_cast<size_t>(b)].get();
            btVector3 inertia;
            shape->calculateLocalInertia(bone.mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(bone.mass, nullptr, shape, inertia);
            info.m_startWorldTransform = btTransform(
                ToBullet(drop.rotation), ToBullet(drop.position + drop.rotation * OffsetFromRoot(b)));
            auto& body = m_bodies.emplace_back(std::make_unique<btRigidBody>(info));
            body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            body->setSleepingThresholds(0.1f, 0.1f);
            body->setDamping(0.0f, angularDamping);
            m_backend.World().addRigidBody(body.get());
            if (bone.kind != Kind::ROOT)
                Join(bone, *body, *m_bodies[first + static_cast<size_t>(bone.parent)]);
        }
    }
    void Join(const Bone& bone, btRigidBody& body, btRigidBody& parent)
    {
        const btVector3 axis = ToBullet(glm::normalize(bone.axis));
        btMatrix3x3 basis;
        if (bone.kind == Kind::CHARACTER)
        {
            const btVector3 swing1 = ToBullet(bone.swingAxis);
            const btVector3 swing2 = swing1.cross(axis);
            basis.setValue(axis.x(), swing2.x(), swing1.x(), axis.y(), swing2.y(), swing1.y(), axis.z(),
                           swing2.z(), swing1.z());
        }
        else
        {
            btVector3 first;
            btVector3 second;
            btPlaneSpace1(axis, first, second);
            basis.setValue(first.x(), second.x(), axis.x(), first.y(), second.y(), axis.y(), first.z(),
                           second.z(), axis.z());
        }
        const btTransform inBody(basis, ToBullet(bone.anchor));
        const btTransform inParent =
            parent.getWorldTransform().inverseTimes(body.getWorldTransform() * inBody);
        if (bone.kind == Kind::CHARACTER)
        {
            auto cone = std::make_unique<btConeTwistConstraint>(body, parent, inBody, inParent);
            cone->setLimit(glm::radians(bone.swing), glm::radians(bone.swing), glm::radians(bone.twist));
            m_constraints.push_back(std::move(cone));
        }
        else
        {
            auto hinge = std::make_unique<btHingeConstraint>(body, parent, inBody, inParent);
            hinge->setLimit(0.0f, glm::radians(bone.swing));
            m_constraints.push_back(std::move(hinge));
        }
        m_backend.World().addConstraint(m_constraints.back().get(), true);
    }

    PhysicsBackend m_backend;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes; // the pit's, then one per bone
    std::vector<std::unique_ptr<btCollisionObject>> m_statics;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> m_constraints;
    std::vector<btTransform> m_poses;
};

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// ---------------------------------------------------------------------------------------------

// Both versions step in turn, so that they see the same machine state; the ratio is the figure
// to read. One benchmark iteration is one step of each.
void BM_RagdollsFallingAndPiling(benchmark::State& state)
{
    const std::vector<Drop> drops = Drops(static_cast<int>(state.range(0)));
    EngineStage engine(drops);
    DirectStage direct(drops);
    double engineMs = 0.0;
    double directMs = 0.0;
    uint64_t settledAllocations = 0;
    int step = 0;
    for (auto _ : state)
    {
        const uint64_t allocationsBefore = Bench::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        engine.Step();
        const auto t1 = std::chrono::steady_clock::now();
        if (step >= SETTLED_FROM)
            settledAllocations += Bench::AllocationCount() - allocationsBefore;
        direct.Step();
        const auto t2 = std::chrono::steady_clock::now();
        engineMs += Milliseconds(t1 - t0);
        directMs += Milliseconds(t2 - t1);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ++step;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineMs / steps;
    state.counters["direct_ms"] = directMs / steps;
    state.counters["ratio"] = engineMs / directMs;
    state.counters["settled_allocs_per_step"] =
        static_cast<double>(settledAllocations) / static_cast<double>(std::max(1, step - SETTLED_FROM));
    state.counters["bodies"] = static_cast<double>(state.range(0) * BONE_COUNT);
    state.counters["linked_joints"] = static_cast<double>(engine.LinkedJoints());
    float top = 0.0f;
    int awake = 0;
    engine.Pile(top, awake);
    state.counters["pile_top_m"] = top;
    state.counters["awake_bodies"] = awake;
}
BENCHMARK(BM_RagdollsFallingAndPiling)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(STEPS);

} // namespace

BENCHMARK_MAIN();
