// Authored calls on contacts: a trigger overlap runs its enter calls once, its stay calls every
// physics step of the overlap and its exit calls once, each with the other collider; a 2D
// overlap start runs its calls with the other side; a forwarded event passes its name.

#include "BoundCallsFixture.h"

#include "framework/gameplay/Behaviours/EventPropagator.h"
#include "framework/gameplay/Behaviours/ExecuteOnTrigger2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace
{
using namespace BoundCallsTesting;

class ExecuteOnTriggerTest : public BoundCallsTest
{
};

TEST_F(ExecuteOnTriggerTest, EnterAndExitRunOnceAndStayEveryStepOfTheOverlap)
{
    ASSERT_TRUE(LoadObjects(R"(
  { "id": "gate", "name": "Gate", "components": [
      { "type": "BoxCollider", "fields": { "m_size": [1, 1, 1] } },
      { "type": "ExecuteOnTrigger", "fields": {
          "m_onEnterEvents": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Touched" } ],
          "m_onStayEvents": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Ping" } ],
          "m_onExitEvents": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Text", "argument": "left" } ] } } ] })"));
    Engine::GameObject* ball = Engine::GameObject::Create("Ball");
    ball->GetTransform()->SetPosition(Engine::Vector3(-2.9f, 0.0f, 0.0f));
    auto* sphere = ball->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.25f);
    sphere->SetIsTrigger(true);

    // Overlapping while |x| < 0.75: six steps of 0.25.
    for (int i = 0; i < 24; ++i)
    {
        ball->GetTransform()->Translate(Engine::Vector3(0.25f, 0.0f, 0.0f), Engine::Space::WORLD);
        Frame(0.02);
    }
    std::vector<std::string> expected{"Touched(Ball)"};
    expected.insert(expected.end(), 5, "Ping");
    expected.push_back("Text(left)");
    EXPECT_EQ(Calls(), expected);
}

TEST_F(ExecuteOnTriggerTest, ATwoDimensionalOverlapStartPassesTheOtherSideAndAForwardedEventItsName)
{
    ASSERT_TRUE(LoadObjects(R"(
  { "id": "flat", "name": "Flat", "components": [
      { "type": "ExecuteOnTrigger2D", "fields": {
          "m_events": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Touched" } ] } },
      { "type": "EventPropagator", "fields": {
          "m_event": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Text" },
                       { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Ping" } ] } } ] })"));
    Engine::GameObject* flat = World().Find("Flat");
    Engine::GameObject* coin = Engine::GameObject::Create("Coin");
    flat->GetComponent<MWGameplay::ExecuteOnTrigger2D>()->OnTriggerEnter2D(coin->GetTransform());
    flat->GetComponent<EventPropagator>()->PropagateEvent("open");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Touched(Coin)", "Text(open)", "Ping"}));
}

} // namespace
