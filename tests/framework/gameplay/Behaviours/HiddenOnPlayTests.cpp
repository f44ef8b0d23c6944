// The editor-only marker: an authored object carrying it is hidden, children and all, as soon as
// its scene is built, and the objects after it in the file still wake.

#include "BoundCallsFixture.h"

#include "framework/gameplay/Behaviours/EventPropagator.h"
#include "platform/scene/World.h"

namespace
{

class HiddenOnPlayTest : public BoundCallsTesting::BoundCallsTest
{
};

TEST_F(HiddenOnPlayTest, AnAuthoredGuideIsHiddenWithItsChildrenWhenItsSceneIsBuilt)
{
    ASSERT_TRUE(LoadObjects(R"(
  { "id": "guide", "name": "Guide", "components": [ { "type": "HiddenOnPlay" } ],
    "children": [ { "name": "Label" } ] },
  { "name": "After", "components": [ { "type": "EventPropagator", "fields": {
      "m_event": [ { "target": { "ref": "rec/BoundCallRecorder" }, "method": "Text" } ] } } ] })"));
    EXPECT_EQ(World().Find("Guide"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(World().Find("Label"), nullptr);
    Engine::GameObject* after = World().Find("After");
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->GetComponent<EventPropagator>()->IsAwake());
    Frame();
    EXPECT_EQ(World().Find("Guide"), nullptr);
}

} // namespace
