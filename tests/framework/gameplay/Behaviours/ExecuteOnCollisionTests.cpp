// Authored calls on physics contacts: a body landing runs the enter calls once with the other
// collider, the stay calls on each step it rests there, and the exit calls once when it is
// lifted away; code listeners get the whole record.

#include "BoundCallsFixture.h"

#include "framework/gameplay/Behaviours/ExecuteOnCollision.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace
{
using namespace BoundCallsTesting;

// Drops a crate on a ground box whose authored calls go to the recorder, lets it rest, then lifts
// it away, checking the shared call list at each stage. The list is not cleared between stages, so
// the later checks count entries by their text instead of comparing the whole list.
class ExecuteOnCollisionTest : public BoundCallsTest
{
};

TEST_F(ExecuteOnCollisionTest, EachContactPhaseRunsItsCallsOncePerPhaseStep)
{
    ASSERT_TRUE(LoadObjects(R"(
  { "id": "ground", "name": "Ground", "transform": { "position": [0, -0.5, 0] }, "components": [
      { "type": "BoxCollider", "fields": { "m_size": [20, 1, 20] } },
      { "type": "ExecuteOnCollision", "fields": {
          "m_onEnterEvents": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Touched" } ],
          "m_onStayEvents": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Ping" } ],
          "m_onExitEvents": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Text", "argument": "off" } ] } } ] })"));
    Engine::GameObject* ground = World().Find("Ground");
    ASSERT_NEAR(ground->GetTransform()->Position().y, -0.5f, 1e-6f);
    std::vector<Engine::Vector3> velocities;
    // Subscribed before the crate exists, so the landing itself is caught.
    ground->GetComponent<MWGameplay::ExecuteOnCollision>()->OnEnterEvents().Listeners().Subscribe(
        [&](const Engine::Collision& collision) { velocities.push_back(collision.relativeVelocity); });

    Engine::GameObject* crate = Engine::GameObject::Create("Crate");
    crate->GetTransform()->SetPosition(Engine::Vector3(0.0f, 2.0f, 0.0f));
    crate->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(1.0f));
    crate->AddComponent<Engine::Rigidbody>();
    // Stops at the first recorded call, so the next check sees the enter call before any stay
    // call. The limit of 100 frames (2 s) turns a missed contact into a failure instead of an
    // endless loop.
    for (int i = 0; i < 100 && Calls().empty(); ++i)
        Frame(0.02);
    ASSERT_EQ(Calls(), std::vector<std::string>{"Touched(Crate)"});
    ASSERT_EQ(velocities.size(), 1u);
    EXPECT_LT(velocities[0].y, -1.0f) << "the falling crate comes down at the ground";

    // Ten frames of 0.02 s give ten stay calls, one per frame; the landing step added none.
    Frames(10, 0.02);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Ping"), 10);
    // The crate's underside is now 4.5 above the ground's top at y = 0, too far to fall back
    // within three frames and add a second enter call.
    crate->GetTransform()->SetPosition(Engine::Vector3(0.0f, 5.0f, 0.0f));
    Frames(3, 0.02);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Text(off)"), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Touched(Crate)"), 1);
}

} // namespace
