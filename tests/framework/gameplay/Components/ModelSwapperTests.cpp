// Swapping the model child: a copy of the template goes first at the local origin, the current
// template is not made again unless forced, no template or no children are harmless, and the
// authored ModelUpdatedEvent runs after each new model.

#include "support/TestWorld.h"

#include "framework/gameplay/Components/ModelSwapper.h"
#include "framework/gameplay/GameplayComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Engine::GameObject;
using Engine::Vector3;
using MWGameplay::ModelSwapper;

// Counts the calls of the swapper's authored event.
class ModelUpdateRecorder : public Engine::Behaviour
{
public:
    // It takes no arguments and is public so that it can be registered by name and bound from the
    // scene text.
    void Count() { ++m_count; }
    int m_count = 0;
};

class ModelSwapperTest : public Squad::Testing::TestWorld
{
protected:
    GameObject* MakeTemplate(const std::string& name)
    {
        GameObject* model = GameObject::CreateIn(Engine::World::TemplateScene(), name);
        // The offset and the turn are there to be undone: with a template already at the origin,
        // the checks on the copy's local position and rotation would prove nothing.
        model->GetTransform()->SetLocalPosition(Vector3(4.0f, 5.0f, 6.0f));
        model->GetTransform()->SetLocalRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
        // The child shows that the copy takes the template's whole hierarchy and not just its top
        // object.
        GameObject::CreateIn(Engine::World::TemplateScene(), name + "Turret")
            ->GetTransform()
            ->SetParent(model->GetTransform());
        return model;
    }
    // A swapper with the children Old, Other and Shooting.
    ModelSwapper* MakeSwapper()
    {
        GameObject* go = GameObject::Create("Unit");
        // Away from the world origin, local and world placement differ: a copy put at the world
        // origin would have the local position (-10, 0, 0) and fail the check.
        go->GetTransform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        // The order matters, since the swapper takes its first child as the model and finds the
        // shooting model by its place too.
        for (const char* child : {"Old", "Other", "Shooting"})
            GameObject::Create(child)->GetTransform()->SetParent(go->GetTransform());
        return go->AddComponent<ModelSwapper>();
    }
};

TEST_F(ModelSwapperTest, PutsACopyOfTheTemplateFirstAtTheLocalOrigin)
{
    ModelSwapper* swapper = MakeSwapper();
    EXPECT_EQ(swapper->ModelInstance()->Name(), "Old");
    EXPECT_EQ(swapper->ShootingModelInstance()->Name(), "Shooting");
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    const Engine::Ref<GameObject> old(swapper->ModelInstance());
    GameObject* tank = MakeTemplate("Tank");

    ASSERT_TRUE(swapper->UpdateModel(tank, false));
    EXPECT_FALSE(old) << "the old model is gone at once";
    GameObject* model = swapper->ModelInstance();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "Tank (Clone)");
    EXPECT_FALSE(model->IsTemplate());
    EXPECT_EQ(model->GetTransform()->ChildCount(), 1u);
    EXPECT_EQ(model->GetTransform()->LocalPosition(), Vector3(0.0f));
    EXPECT_NEAR(Engine::Quat::Angle(model->GetTransform()->LocalRotation(), Engine::Quat::IDENTITY), 0.0f,
                1e-3f);
    EXPECT_EQ(swapper->ShootingModelInstance()->Name(), "Shooting");
    EXPECT_EQ(swapper->Prefab(), tank);

    // The current template again: nothing happens unless forced.
    EXPECT_FALSE(swapper->UpdateModel(tank, false));
    EXPECT_EQ(swapper->ModelInstance(), model);
    // The copy made next has the same name, so only a Ref to the first one can tell that it was
    // really replaced.
    const Engine::Ref<GameObject> first(model);
    swapper->RefreshModel();
    EXPECT_FALSE(first) << "forced: made again";
    ASSERT_NE(swapper->ModelInstance(), nullptr);
    EXPECT_EQ(swapper->ModelInstance()->Name(), "Tank (Clone)");
    // Still three children after two swaps: a new model takes the place of the old one and is not
    // added beside it.
    EXPECT_EQ(swapper->GetTransform()->ChildCount(), 3u);
}

TEST_F(ModelSwapperTest, NoTemplateRemovesTheModelAndNoChildrenAreHarmless)
{
    ModelSwapper* swapper = MakeSwapper();
    ASSERT_TRUE(swapper->UpdateModel(MakeTemplate("Tank"), false));
    // The result says whether a new model was made, so removing the old one without a successor
    // returns false.
    EXPECT_FALSE(swapper->UpdateModel(nullptr, false));
    EXPECT_EQ(swapper->Prefab(), nullptr);
    // With the model gone the next child moves up into first place and counts as the model.
    EXPECT_EQ(swapper->ModelInstance()->Name(), "Other");
    // Two children are left, so the third place is empty and no shooting model is found, although
    // no child of that name was removed.
    EXPECT_EQ(swapper->ShootingModelInstance(), nullptr);

    auto* bare = GameObject::Create("Bare")->AddComponent<ModelSwapper>();
    EXPECT_EQ(bare->ModelInstance(), nullptr);
    EXPECT_FALSE(bare->UpdateModel(nullptr, true));
    // The current template is null here, so even a forced refresh has nothing to copy and adds no
    // child.
    bare->RefreshModel();
    EXPECT_EQ(bare->GetTransform()->ChildCount(), 0u);
}

TEST_F(ModelSwapperTest, ATemplateInsideTheReplacedModelIsRefusedWithAnError)
{
    ModelSwapper* swapper = MakeSwapper();
    GameObject* inner = GameObject::Create("Inner");
    // Inside the model the template shares its fate: removing Old destroys Inner too, before a
    // copy could be made from it.
    inner->GetTransform()->SetParent(swapper->ModelInstance()->GetTransform());
    EXPECT_FALSE(swapper->UpdateModel(inner, false));
    // The refusal comes after the removal, so the old model is not restored and the next child
    // stands first.
    EXPECT_EQ(swapper->ModelInstance()->Name(), "Other");
    EXPECT_TRUE(m_log.Contains("the model template was part of the model it replaced"));
}

TEST_F(ModelSwapperTest, TheAuthoredEventRunsAfterEachNewModel)
{
    // Components and methods must be registered before the scene is prepared, because the scene
    // text refers to them by name.
    MWGameplay::RegisterGameplayComponents();
    Engine::ComponentRegistry::Register<ModelUpdateRecorder>("ModelUpdateRecorder");
    Engine::ComponentRegistry::RegisterMethod<ModelUpdateRecorder>("Count", &ModelUpdateRecorder::Count);
    const char* const SCENE = R"({ "objects": [
  { "id": "recorder", "name": "Recorder", "components": [ { "type": "ModelUpdateRecorder" } ] },
  { "name": "Unit", "components": [ { "type": "ModelSwapper", "fields": { "ModelUpdatedEvent": [
    { "target": { "ref": "recorder" }, "component": "ModelUpdateRecorder", "method": "Count" } ] } } ] } ] })";
    Engine::SceneLoader::Prepared prepared;
    const Engine::LoadResult result =
        Engine::SceneLoader::PrepareFromText("Units", "Scenes/Units.scene.json", SCENE, -1, prepared);
    // Ends the test on a broken scene text, before the prepared scene is activated and its objects
    // are looked up.
    ASSERT_TRUE(result) << result.Error();
    Engine::SceneLoader::Activate(prepared);
    auto* recorder = World().Find("Recorder")->GetComponent<ModelUpdateRecorder>();
    auto* swapper = World().Find("Unit")->GetComponent<ModelSwapper>();
    // Confirms that the binding came through from the scene text; otherwise a missing count below
    // could not be told from an unbound event.
    ASSERT_EQ(swapper->ModelUpdatedEvent.Count(), 1u);

    GameObject* tank = MakeTemplate("Tank");
    // This Unit has no children, so the first model is made without one to replace, and the event
    // still runs.
    EXPECT_TRUE(swapper->UpdateModel(tank, false));
    EXPECT_FALSE(swapper->UpdateModel(tank, false));
    EXPECT_EQ(recorder->m_count, 1);
    swapper->RefreshModel();
    EXPECT_EQ(recorder->m_count, 2);
    // Forcing does not help without a template: the model is removed, and the count stays at 2.
    EXPECT_FALSE(swapper->UpdateModel(nullptr, true));
    EXPECT_EQ(recorder->m_count, 2) << "no model, no event";
}

} // namespace
