// The tank in a real stage, played headless through the pointer: the squad is walked into the
// tank, every soldier jumps in, the tank is driven up into the enemy waves and crushes some, and
// when its time is up it blows up and the squad stands again where it was.

#include "app/GameApp.h"

#include "game/Flow/GameManager.h"
#include "game/Tank/Tank.h"
#include "game/Tank/TankCrusher.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Vec3.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Walks the objects of the current world and returns the first live tank, passing over templates
// and inactive objects. Null means there is none yet; the frame hook then looks again on the next
// frame.
Tank* FindTank()
{
    for (const auto& object : Engine::World::Get().Objects())
        if (Tank* tank = object->GetComponent<Tank>();
            tank && !object->IsTemplate() && object->ActiveInHierarchy())
            return tank;
    return nullptr;
}

TEST(TankPlayTest, TheSquadFillsTheTankDrivesItOverEnemiesAndSurvivesTheExplosion)
{
    Engine::Testing::ScratchDir data;
    Engine::LogCapture log;
    // Declared before the app, so it is destroyed after it and outlives the run that reads from
    // it.
    Engine::ScriptedInputSource touches;
    touches.PointerDown(10, 1, Engine::Vector2(270.0f, 150.0f)); // TAP TO PLAY
    touches.PointerUp(11, 1, Engine::Vector2(270.0f, 150.0f));
    // A held drag from 30 to 190: 27 right and 100 up from where the finger went down.
    touches.PointerDown(30, 1, Engine::Vector2(270.0f, 480.0f)); // up and a little right: to the tank
    touches.PointerMove(31, 1, Engine::Vector2(297.0f, 580.0f));
    touches.PointerUp(190, 1, Engine::Vector2(297.0f, 580.0f));
    touches.PointerDown(300, 1, Engine::Vector2(270.0f, 480.0f)); // driving: up into the waves
    touches.PointerMove(301, 1, Engine::Vector2(270.0f, 580.0f));
    touches.PointerUp(480, 1, Engine::Vector2(270.0f, 580.0f));

    Squad::AppOptions options;
    options.frames = 1100;
    options.headless = true;
    options.dataDir = data.Path().string();
    Squad::GameApp app(options);

    Engine::Ref<Tank> tank;
    size_t squadBefore = 0;
    size_t squadAfter = 0;
    size_t leftOutside = 0; // soldiers who joined after the filling began stay out
    int32_t wentIn = 0;
    int64_t filledAt = -1;
    int64_t drivenAt = -1;
    int64_t explodedAt = -1;
    bool crushed = false;
    bool endedEarly = false;
    float farthest = 0.0f;
    Engine::Vector3 parked(0.0f);
    bool added = false;
    app.SetFrameHook(
        [&](int64_t frame)
        {
            // The hook runs on every frame; the flag keeps the source from being added twice.
            if (!added)
                Engine::InputSystem::Get().AddSource(&touches);
            added = true;
            if (!GameManager::Exist())
                return;
            GameManager* manager = GameManager::Instance();
            if (!tank)
                tank = FindTank();
            Tank* t = tank.Get();
            if (!t)
                return;
            // Both values are rewritten until the tank is filled, so they keep what was seen on
            // the filling frame.
            if (filledAt < 0)
            {
                squadBefore = manager->ActivePlayers().size();
                parked = t->GetTransform()->Position();
                if (t->IsFilled())
                    filledAt = frame;
            }
            if (drivenAt < 0 && manager->IsTankActive())
                drivenAt = frame;
            if (t->IsDriven())
            {
                // Latched, since the crusher's flag is only sampled and may be off again by the
                // end of the run.
                crushed = crushed || t->Crusher()->IsGreenSkidEnabled();
                farthest = std::max(farthest, Engine::Vec3::Distance(parked, t->GetTransform()->Position()));
            }
            if (explodedAt < 0 && t->IsExploded())
                explodedAt = frame;
            // Must follow the explodedAt update: on the frame the explosion is seen the count is
            // already frozen, so soldiers thrown back out are not taken for ones left outside.
            if (explodedAt < 0)
                leftOutside = manager->ActivePlayers().size();
            // Not frozen at the explosion: the checks use what the tank reports on the last frame.
            wentIn = t->PlayersInTank();
            if (explodedAt < 0)
                endedEarly = endedEarly || manager->IsStageEnding();
            // Half a second at 60 frames a second. An explosion in the last 30 frames would leave
            // squadAfter at 0.
            if (explodedAt > 0 && frame == explodedAt + 30)
                squadAfter = manager->ActivePlayers().size();
        });
    const int rc = app.Run();
    // Restored before the checks, because a failed ASSERT returns from the test at once and would
    // skip it.
    Engine::AssetDatabase::SetDefaultRoot();

    EXPECT_EQ(rc, 0) << "no error logged";
    ASSERT_GT(filledAt, 0) << "the squad reached the tank";
    EXPECT_GE(squadBefore, 5u);
    ASSERT_GT(drivenAt, filledAt);
    EXPECT_GT(farthest, 5.0f) << "the joystick drove it";
    EXPECT_TRUE(crushed) << "enemies were run over";
    ASSERT_GT(explodedAt, drivenAt);
    // 5 s give or take 0.2 s is 288 to 312 frames.
    EXPECT_NEAR(static_cast<double>(explodedAt - drivenAt) / 60.0, 5.0, 0.2);
    EXPECT_FALSE(endedEarly) << "the stage did not end while the squad was inside";
    EXPECT_GE(static_cast<size_t>(wentIn), squadBefore) << "the whole squad went in";
    // With 6 inside and 1 left out, 7 must stand there afterwards.
    EXPECT_EQ(squadAfter, wentIn + leftOutside) << "everyone came back out";
}

} // namespace
