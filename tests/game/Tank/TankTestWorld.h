#pragma once
// A world for tank tests: the enemy world (components, real assets, a game manager, ground,
// pools) plus the real tank template placed as a stage places it, a squad helper and the gauges
// read back from the tank's own hierarchy.

#include "game/Enemies/EnemyTestWorld.h"

#include "game/Tank/Tank.h"
#include "game/Tank/TankCrusher.h"
#include "game/Tank/TankMovement.h"
#include "game/Weapons/WeaponController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <sstream>
#include <string>
#include <vector>

namespace Squad::Testing
{

class TankTestWorld : public EnemyTestWorld
{
protected:
    // The tank template at that point with the Tank's fields overridden by `fields` (JSON).
    Tank* MakeTank(const std::string& fields = "{}", const Engine::Vector3& at = Engine::Vector3(0.0f))
    {
        std::ostringstream text;
        text << R"({"template": "Prefabs/Units/Tank", "transform": {"position": [)" << at.x << ", " << at.y
             << ", " << at.z << R"(]}, "overrides": {"Tank": )" << fields << "}}";
        Engine::GameObject* root = Load(text.str());
        return root ? root->GetComponent<Tank>() : nullptr;
    }

    // `count` soldiers in a row well away from the tank, registered with the squad.
    std::vector<Player*> MakeSquad(int count, float z = -15.0f)
    {
        std::vector<Player*> squad;
        for (int i = 0; i < count; ++i)
            squad.push_back(Soldier(Engine::Vector3(-7.0f + static_cast<float>(i % 15), 0.0f,
                                                    z - 1.5f * static_cast<float>(i / 15))));
        Frame();
        return squad;
    }

    // Runs until `done` holds, at most `seconds`; whether it held.
    template <class F> bool RunUntil(F&& done, double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.02) && !done(); ++i)
            Frame();
        return done();
    }

    static Engine::Transform* Part(const Tank* tank, const char* path)
    {
        return tank->GetTransform()->Find(path);
    }
    static std::string CounterText(const Tank* tank)
    {
        return Part(tank, "Gauges/Counter/CounterText")
            ->GetGameObject()
            ->GetComponent<Engine::Text>()
            ->GetText();
    }
    static bool CounterShown(const Tank* tank)
    {
        return Part(tank, "Gauges/Counter")->GetGameObject()->ActiveSelf();
    }
    static bool BarShown(const Tank* tank) { return Part(tank, "Gauges/Bar")->GetGameObject()->ActiveSelf(); }
    static float Bar(const Tank* tank)
    {
        return Part(tank, "Gauges/Bar/BarFill")
            ->GetGameObject()
            ->GetComponent<Engine::UiImage>()
            ->FillAmount();
    }
    // The fill value on the hull's paint.
    static float Paint(const Tank* tank)
    {
        auto* renderer =
            Part(tank, "Hull/HullPart/Model")->GetGameObject()->GetComponent<Engine::MeshRenderer>();
        return renderer->GetMaterial()->GetFloat(Tank::FILL_AMOUNT);
    }

    // Live (active, not template) objects holding a T, whose name starts with `name` if given.
    template <class T> size_t CountLive(const std::string& name = "")
    {
        size_t count = 0;
        for (const auto& object : World().Objects())
            if (object->GetComponent<T>() && object->ActiveInHierarchy() && !object->IsTemplate() &&
                object->Name().rfind(name, 0) == 0)
                ++count;
        return count;
    }

private:
    void Prepare() override
    {
        MakeGround(Engine::Vector2(80.0f, 80.0f));
        MakePools();
        Frame();
        m_log.Clear();
    }
};

} // namespace Squad::Testing
