// The spline placer: copies at even parameters as children, facing along the path with the
// chosen up axis, and the logged refusals.

#include "support/TestWorld.h"
#include "support/VectorExpect.h"

#include "framework/gameplay/Motion/Spline.h"
#include "framework/gameplay/Motion/SplinePlacer.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vector3;
using MWGameplay::Spline;
using MWGameplay::SplinePlacer;

using Squad::Testing::ExpectNear;

// Checks how copies of a template object are spread along a spline. SetUp leaves the placer
// without a spline or an object, so each test supplies what it needs, or leaves it out to provoke
// a refusal, before it runs the frame in which the placer spawns its copies. The copies become
// children of the placer, and the tests read them back from its transform.
class SplinePlacerTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        // The base class prepares the world first, since the objects below are created in it.
        TestWorld::SetUp();
        m_spline = Engine::GameObject::Create("Path")->AddComponent<Spline>();
        m_spline->Reset(); // (1, 0, 0) to (4, 0, 0)
        m_template = Engine::GameObject::CreateIn(Engine::World::TemplateScene(), "Post");
        m_placer = Engine::GameObject::Create("Placer")->AddComponent<SplinePlacer>();
    }

    // The fixture deletes none of these pointers; the objects stay with the world they were
    // created in.
    Spline* m_spline = nullptr;
    Engine::GameObject* m_template = nullptr;
    SplinePlacer* m_placer = nullptr;
};

TEST_F(SplinePlacerTest, PlacesDensityCopiesAtEvenParameters)
{
    m_placer->SetSpline(m_spline);
    m_placer->SetObjectToSpawn(m_template);
    Frame();
    Engine::Transform* placer = m_placer->GetTransform();
    // With the density left at its default, three copies appear at t = i / 3. The path's end at t
    // = 1 gets none, so x = 1 + 3t gives 1, 2 and 3 but never 4.
    ASSERT_EQ(placer->ChildCount(), 3u);
    const float xs[] = {1.0f, 2.0f, 3.0f}; // t = 0, 1/3, 2/3
    for (size_t i = 0; i < 3; ++i)
    {
        ExpectNear(placer->GetChild(i)->Position(), Vector3(xs[i], 0, 0));
        // Facing along the path was not asked for, so the copies must keep exactly the identity
        // rotation.
        EXPECT_EQ(placer->GetChild(i)->Rotation(), Engine::Quat::IDENTITY);
    }
}

TEST_F(SplinePlacerTest, CopiesFaceAlongThePathWithTheChosenUp)
{
    // Straight along +z, away from the placer.
    m_spline->SetPoints({Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(1, 0, 2), Vector3(1, 0, 3)});
    // The placer stands 21 units to the side of the path, so a forward axis worked out from its
    // position would lean towards +x instead of staying at (0, 0, 1).
    m_placer->GetTransform()->SetPosition(Vector3(-20, 0, 0));
    m_placer->SetSpline(m_spline);
    m_placer->SetObjectToSpawn(m_template);
    m_placer->SetDensity(2.0f);
    m_placer->SetFaceDirection(true);
    // This axis is at right angles to the path, so the copies' up can match it exactly while they
    // face along +z.
    m_placer->SetRotationDirection(SplinePlacer::DirectionVector::RIGHT); // up along +x
    Frame();
    Engine::Transform* placer = m_placer->GetTransform();
    ASSERT_EQ(placer->ChildCount(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        ExpectNear(placer->GetChild(i)->Forward(), Vector3(0, 0, 1));
        ExpectNear(placer->GetChild(i)->Up(), Vector3(1, 0, 0));
    }
}

TEST_F(SplinePlacerTest, RefusesWithoutASplineOrAnObject)
{
    // The placer from SetUp lacks both the spline and the object, and the spline is the one
    // reported.
    Frame();
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "Spline is null"));
    auto* second = Engine::GameObject::Create("Second")->AddComponent<SplinePlacer>();
    // With a spline but no object, the second placer gets past the first check and reports the
    // other message.
    second->SetSpline(m_spline);
    Frame();
    EXPECT_TRUE(m_log.Contains(Engine::LogSeverity::ERROR, "Object to spawn on spline is null"));
    EXPECT_EQ(m_placer->GetTransform()->ChildCount(), 0u);
    EXPECT_EQ(second->GetTransform()->ChildCount(), 0u);
}

} // namespace
