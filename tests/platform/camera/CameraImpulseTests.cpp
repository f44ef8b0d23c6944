/*
 * Measures camera shake as the gap between where the brain's object is shown and the brain's
 * output pose. Build sets up a camera, a brain with a listener and a source; a test then raises an
 * impulse, and Record steps frames and collects the gaps. The distance test runs no frames and
 * evaluates a CameraImpulse directly, so that its fade can be compared with worked numbers.
 */
#include "platform/camera/CameraRigFixture.h"

#include "platform/camera/CameraImpulse.h"
#include "platform/camera/CameraImpulseListener.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Vec3.h"

#include <limits>
#include <vector>

using namespace Engine;
using namespace CameraTests;

namespace
{
class CameraImpulseTest : public CameraRigFixture
{
protected:
    // A camera at the origin seen through a brain with a listener, and a source beside it.
    void Build()
    {
        MakeCamera("cam", Vector3(0));
        m_brain = MakeBrain();
        m_brain->GetGameObject()->AddComponent<CameraImpulseListener>();
        m_source = GameObject::Create("gun")->AddComponent<CameraImpulseSource>();
        m_source->SetDecayTime(0.5f);
    }

    // The shake offsets seen over `frames` frames of 0.02 s.
    std::vector<Vector3> Record(int frames)
    {
        std::vector<Vector3> offsets;
        for (int i = 0; i < frames; ++i)
        {
            Frame();
            // The output pose carries no shake, so subtracting it leaves only what the listener
            // added.
            offsets.push_back(Shown(m_brain) - m_brain->OutputPose().position);
        }
        return offsets;
    }

    CameraBrain* m_brain = nullptr;
    CameraImpulseSource* m_source = nullptr;
};

TEST_F(CameraImpulseTest, AShakeStaysWithinItsStrengthAndDecaysToExactlyZero)
{
    Build();
    m_source->SetDefaultVelocity(Vector3(0, -1, 0));
    m_source->GenerateImpulse(2.0f);
    std::vector<Vector3> offsets = Record(30); // 0.6 s: past the 0.5 s decay

    float largest = 0.0f;
    for (size_t i = 0; i < offsets.size(); ++i)
    {
        // Sample i is held to the envelope at age 0.02 * i. At i = 10 the age is 0.2, the envelope
        // 0.6^2 = 0.36 and the bound 2 * 0.36 = 0.72.
        float elapsed = 0.02f * static_cast<float>(i);
        float envelope = elapsed < 0.5f ? (1.0f - elapsed / 0.5f) * (1.0f - elapsed / 0.5f) : 0.0f;
        EXPECT_LE(Vec3::Magnitude(offsets[i]), 2.0f * envelope + 1e-5f) << "frame " << i;
        EXPECT_EQ(offsets[i].x, 0.0f); // only along the velocity
        largest = std::max(largest, Vec3::Magnitude(offsets[i]));
    }
    // The upper bounds would also hold if nothing moved, so a lower limit is needed as well.
    EXPECT_GT(largest, 0.5f); // it did shake
    EXPECT_EQ(offsets.back(), Vector3(0));
    // A decayed impulse must leave the rig's list, not linger there with a zero offset.
    EXPECT_TRUE(CameraRig::Get().Impulses().empty());
    ExpectNear(m_brain->OutputPose().position, Vector3(0)); // the shake never enters the blended pose
}

TEST_F(CameraImpulseTest, ShakesRepeatAfterAResetAndLeaveTheSharedRandomStreamAlone)
{
    auto run = [this]
    {
        Restart();
        Build();
        Random::InitState(7);
        // Both runs use the same seed, so equal offsets alone could not reveal a draw from the
        // shared stream. Comparing the state just before and after the impulse does.
        RandomState before = Random::GetState();
        m_source->GenerateImpulseWithVelocity(Vector3(1, 1, 1));
        EXPECT_EQ(Random::GetState(), before);
        return Record(10);
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    EXPECT_EQ(first, second);
}

TEST_F(CameraImpulseTest, DistanceFromTheOriginFadesTheShake)
{
    // No decay time is set here, so the expected values rest on a default of 0.5 s.
    CameraImpulse impulse;
    impulse.velocity = Vector3(0, 1, 0);
    impulse.phases = Vector3(0, Mathf::PI / 2, 0); // sin = 1 at elapsed 0
    impulse.dissipationDistance = 10.0f;
    struct Case
    {
        Vector3 listener;
        float elapsed;
        float expected;
    };
    const Case cases[] = {
        {Vector3(0), 0.0f, 1.0f},        // at the origin, at the start
        {Vector3(5, 0, 0), 0.0f, 0.5f},  // half the dissipation distance
        {Vector3(0, 0, 12), 0.0f, 0.0f}, // beyond it
        {Vector3(0), 0.2f, 0.36f},       // envelope (1 - 0.2 / 0.5)^2, at a crest of the swing
        {Vector3(5, 0, 0), 0.2f, 0.18f}, // both together
        {Vector3(0), 0.5f, 0.0f},        // decayed
    };
    for (const Case& c : cases)
    {
        impulse.elapsed = c.elapsed;
        EXPECT_NEAR(impulse.OffsetAt(c.listener).y, c.expected, 1e-4f)
            << c.listener.x << "," << c.listener.z << " at " << c.elapsed;
    }
}

TEST_F(CameraImpulseTest, RefusesANonFiniteStrength)
{
    Build();
    m_source->GenerateImpulse(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(CameraRig::Get().Impulses().empty());
    EXPECT_TRUE(m_log.Contains(LogSeverity::ERROR, "CameraImpulseSource 'gun'"));
    // One more frame shows that the refused impulse leaves no trace in the shown position.
    Frame();
    ExpectNear(Shown(m_brain), Vector3(0));
}

} // namespace
