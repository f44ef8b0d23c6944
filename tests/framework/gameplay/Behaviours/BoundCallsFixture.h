#pragma once
// A test world for components whose actions are authored calls: it loads a scene from text
// (with the engine's and the gameplay framework's components known) and gives a recorder
// component, "BoundCallRecorder", whose methods note each call made on it.

#include "support/TestWorld.h"

#include "framework/gameplay/GameplayComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneLoader.h"
#include "platform/engine/EngineComponents.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

namespace BoundCallsTesting
{

class BoundCallRecorder : public Engine::Behaviour
{
public:
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    void Ping() { Calls().push_back("Ping"); }
    void Text(const std::string& text) { Calls().push_back("Text(" + text + ")"); }
    void Touched(Engine::GameObject* other)
    {
        Calls().push_back("Touched(" + (other ? other->Name() : std::string("null")) + ")");
    }
};

class BoundCallsTest : public Squad::Testing::TestWorld
{
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Engine::RegisterEngineComponents();
        MWGameplay::RegisterGameplayComponents();
        Engine::ComponentRegistry::Register<BoundCallRecorder>("BoundCallRecorder");
        Engine::ComponentRegistry::RegisterMethod<BoundCallRecorder>("Ping", &BoundCallRecorder::Ping);
        Engine::ComponentRegistry::RegisterMethod<BoundCallRecorder>("Text", &BoundCallRecorder::Text);
        Engine::ComponentRegistry::RegisterMethod<BoundCallRecorder>("Touched", &BoundCallRecorder::Touched);
        BoundCallRecorder::Calls().clear();
    }

    // Loads `objects` (the inside of a scene's "objects" array) plus a recorder with id "rec".
    testing::AssertionResult LoadObjects(const std::string& objects)
    {
        const std::string text = R"({ "objects": [
  { "id": "rec", "name": "Recorder", "components": [ { "type": "BoundCallRecorder" } ] }, )" +
                                 objects + " ] }";
        Engine::SceneLoader::Prepared prepared;
        Engine::LoadResult result =
            Engine::SceneLoader::PrepareFromText("Bound", "Scenes/Bound.scene.json", text, -1, prepared);
        if (!result)
            return testing::AssertionFailure() << result.Error();
        Engine::SceneLoader::Activate(prepared);
        return testing::AssertionSuccess();
    }

    static std::vector<std::string>& Calls() { return BoundCallRecorder::Calls(); }
};

} // namespace BoundCallsTesting
