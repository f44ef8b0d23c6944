#pragma once
// Building blocks for navigation tests: stages (a root with a NavMeshSurface over a walkable
// plane), obstacle boxes, agents, and running frames until something holds.

#include "support/TestWorld.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshObstacleBox.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Squad::Testing
{

class NavTestScene : public TestWorld
{
protected:
    // A stage root at `position` whose walkable plane spans `size` (x by z) around it.
    Engine::GameObject* MakeStage(const std::string& name, const Engine::Vector3& position,
                                  const Engine::Vector2& size, const std::vector<float>& radii = {0.5f})
    {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        root->GetTransform()->SetPosition(position);
        Engine::NavMeshBuildSettings settings;
        settings.agentRadii = radii;
        root->AddComponent<Engine::NavMeshSurface>()->SetSettings(settings);
        Engine::GameObject* ground = Engine::GameObject::Create(name + "/Ground");
        ground->GetTransform()->SetParent(root->GetTransform(), false);
        auto* plane = ground->AddComponent<Engine::NavMeshGeometry>();
        plane->SetShape(Engine::NavMeshShape::PLANE);
        plane->SetSize(Engine::Vector3(size.x, 0.0f, size.y));
        return root;
    }

    // An obstacle box cut out of `stage`'s mesh, centred at a local point of the stage.
    void AddObstacle(Engine::GameObject* stage, const Engine::Vector3& localCentre,
                     const Engine::Vector3& size)
    {
        Engine::GameObject* box = Engine::GameObject::Create("Obstacle");
        box->GetTransform()->SetParent(stage->GetTransform(), false);
        box->GetTransform()->SetLocalPosition(localCentre);
        box->AddComponent<Engine::NavMeshObstacleBox>()->SetSize(size);
    }

    Engine::NavMeshAgent* MakeAgent(const std::string& name, const Engine::Vector3& position,
                                    float radius = 0.5f)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* agent = object->AddComponent<Engine::NavMeshAgent>();
        agent->SetRadius(radius);
        return agent;
    }

    // Runs frames until `done` holds (checked after each frame); the frames it took, or -1.
    int RunUntil(const std::function<bool()>& done, int maxFrames,
                 const std::function<void()>& eachFrame = {})
    {
        for (int i = 1; i <= maxFrames; ++i)
        {
            if (eachFrame)
                eachFrame();
            Frame();
            if (done())
                return i;
        }
        return -1;
    }

    static Engine::Vector3 PositionOf(const Engine::NavMeshAgent* agent)
    {
        return agent->GetTransform()->Position();
    }

    static float GroundDistance(const Engine::Vector3& a, const Engine::Vector3& b)
    {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    // How far a point is outside an axis-aligned footprint on the ground (negative inside).
    static float OutsideBox(const Engine::Vector3& p, const Engine::Vector3& centre,
                            const Engine::Vector3& size)
    {
        float dx = std::abs(p.x - centre.x) - size.x * 0.5f;
        float dz = std::abs(p.z - centre.z) - size.z * 0.5f;
        if (dx > 0.0f && dz > 0.0f)
            return std::hypot(dx, dz);
        return std::max(dx, dz);
    }

    Engine::NavigationWorld& Navigation() { return Engine::NavigationWorld::Get(); }
};

} // namespace Squad::Testing
