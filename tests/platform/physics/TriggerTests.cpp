/*
 * Checks which enter, stay and exit events a trigger volume produces and which objects hear them.
 * The tests place simple shapes whose overlap can be worked out by hand, attach ContactLog
 * components, run physics steps and then read the logs. Events are compared as strings made of the
 * kind, a colon and the other object's name, so the names given to objects are part of the
 * expectations. Where a whole list is compared, order and the absence of extra events are tested
 * too.
 */
#include "PhysicsFixture.h"

using namespace PhysicsTesting;

namespace
{

class TriggerTest : public PhysicsTest
{
};

TEST_F(TriggerTest, TriggerMovedByItsTransformEntersOnceStaysAndExitsOnce)
{
    GameObject* wall = Wall("Wall", Vector3(0.0f), Vector3(1.0f));
    auto* wallLog = wall->AddComponent<ContactLog>();
    // The touching distance is 0.75, the wall's half-width 0.5 plus the radius 0.25. Starting at
    // -2.9 with moves of 0.25 keeps the stops at least 0.1 away from it (-0.9 then -0.65 going in,
    // 0.6 then 0.85 going out), so rounding can't change the number of overlapping steps.
    GameObject* shot = Object("Shot", Vector3(-2.9f, 0.0f, 0.0f));
    AddSphere(shot, 0.25f, true);
    auto* shotLog = shot->AddComponent<ContactLog>();

    // Overlapping while |x| < 0.75: x = -0.65, -0.4, -0.15, 0.1, 0.35, 0.6.
    for (int i = 0; i < 24; ++i)
    {
        shot->GetTransform()->Translate(Vector3(0.25f, 0.0f, 0.0f), Space::WORLD);
        Steps(1);
    }

    // Six overlapping stops make one enter and five stays, and the exit comes at the first clear
    // stop, x = 0.85. The loop runs on to x = 3.1, so a repeated enter or exit would show up as an
    // extra entry.
    std::vector<std::string> expected{"TriggerEnter:Wall"};
    expected.insert(expected.end(), 5, "TriggerStay:Wall");
    expected.push_back("TriggerExit:Wall");
    EXPECT_EQ(shotLog->events, expected);
    EXPECT_EQ(wallLog->Count("TriggerEnter:Shot"), 1);
    EXPECT_EQ(wallLog->Count("TriggerStay:Shot"), 5);
    EXPECT_EQ(wallLog->Count("TriggerExit:Shot"), 1);
}

// What the moved trigger meets. None of these moves during the test, so the event has to come from
// the trigger's own change of position.
enum class Other
{
    STATIC_COLLIDER,
    KINEMATIC_BODY,
    SLEEPING_BODY,
    STATIC_TRIGGER,
};

struct DetectionCase
{
    const char* name;
    bool triggerOnKinematicBody;
    Other other;
};

class TriggerDetectionTest : public TriggerTest, public ::testing::WithParamInterface<DetectionCase>
{
};

TEST_P(TriggerDetectionTest, TriggerMovedByTransformDetectsTheOtherSide)
{
    const DetectionCase& c = GetParam();
    GameObject* other = Object("Other", Vector3(0.0f));
    AddBox(other, Vector3(1.0f), c.other == Other::STATIC_TRIGGER);
    if (c.other == Other::KINEMATIC_BODY)
        AddBody(other, true);
    // The body has no gravity and is put to sleep at the origin, so the arriving trigger has to
    // find a body that isn't being simulated.
    if (c.other == Other::SLEEPING_BODY)
        AddBody(other, false, false)->Sleep();

    GameObject* volume = Object("Volume", Vector3(5.0f, 0.0f, 0.0f));
    AddSphere(volume, 0.5f, true);
    if (c.triggerOnKinematicBody)
        AddBody(volume, true);
    auto* log = volume->AddComponent<ContactLog>();
    // With the sphere still at x = 5 nothing overlaps. An event this early would make the enter
    // below prove nothing, so the test stops here if there is one.
    Steps(2);
    ASSERT_TRUE(log->events.empty());

    // The sphere and the box touch at a distance of 1.0 (0.5 + 0.5), so 0.6 is a clear overlap of
    // 0.4. One step must be enough to report it.
    volume->GetTransform()->SetPosition(Vector3(0.6f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_EQ(log->events, std::vector<std::string>{"TriggerEnter:Other"});
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TriggerDetectionTest,
    ::testing::Values(DetectionCase{"StaticTriggerStaticCollider", false, Other::STATIC_COLLIDER},
                      DetectionCase{"StaticTriggerKinematicBody", false, Other::KINEMATIC_BODY},
                      DetectionCase{"StaticTriggerSleepingBody", false, Other::SLEEPING_BODY},
                      DetectionCase{"StaticTriggerStaticTrigger", false, Other::STATIC_TRIGGER},
                      DetectionCase{"KinematicTriggerStaticCollider", true, Other::STATIC_COLLIDER}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter tells where the trigger sits: false puts it on the object that has the body, true
// on a child object without a body of its own.
class OwnBodyTriggerTest : public TriggerTest, public ::testing::WithParamInterface<bool>
{
};

// A trigger belonging to a body overlaps that body's own solid box from the start; it reports
// the wall it reaches, never its own body.
TEST_P(OwnBodyTriggerTest, ATriggerOnABodyIgnoresThatBodyButDetectsOthers)
{
    const bool onChild = GetParam();
    GameObject* crate = Object("Crate", Vector3(0.0f));
    AddBox(crate, Vector3(1.0f));
    AddBody(crate, false, false);
    GameObject* sense = crate;
    if (onChild)
    {
        sense = Object("Sense", Vector3(0.0f));
        sense->GetTransform()->SetParent(crate->GetTransform());
    }
    // The radius of 1.5 covers the crate, which ends at x = 0.5, and reaches 0.2 into the wall,
    // which begins at 1.3. The 0.8 gap between crate and wall keeps the two solid boxes apart, so
    // no collision event gets into the log.
    AddSphere(sense, 1.5f, true);
    auto* senseLog = sense->AddComponent<ContactLog>();
    Wall("Wall", Vector3(1.8f, 0.0f, 0.0f), Vector3(1.0f));

    Steps(3);
    const std::vector<std::string> expected{"TriggerEnter:Wall", "TriggerStay:Wall", "TriggerStay:Wall"};
    EXPECT_EQ(senseLog->events, expected);
}

INSTANTIATE_TEST_SUITE_P(Where, OwnBodyTriggerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnChildObject" : "OnBodyObject"; });

TEST_F(TriggerTest, TeleportsDoNotSweepThroughTriggersOrWalls)
{
    // The test uses two lanes, the runner and gate at y = 0 and the shot and wall at y = 10. Gate
    // and wall extend 2 units up and down from their centres, so the lanes can't disturb each
    // other.
    GameObject* gate = Object("Gate", Vector3(0.0f));
    AddBox(gate, Vector3(1.0f, 4.0f, 4.0f), true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    GameObject* runner = Object("Runner", Vector3(-5.0f, 0.0f, 0.0f));
    AddSphere(runner, 0.25f);
    AddBody(runner, true);

    Wall("Wall", Vector3(0.0f, 10.0f, 0.0f), Vector3(0.1f, 4.0f, 4.0f));
    GameObject* shot = Object("Shot", Vector3(-5.0f, 10.0f, 0.0f));
    AddSphere(shot, 0.05f);
    Rigidbody* shotBody = AddBody(shot, false, false);
    // Continuous detection is the mode in which fast motion is swept, so this shot is the one most
    // likely to have a teleport mistaken for motion.
    shotBody->SetDetectionMode(CollisionDetectionMode::CONTINUOUS);
    auto* shotLog = shot->AddComponent<ContactLog>();
    Steps(2);

    // Both objects jump from x = -5 to x = 5, and neither end touches anything. A sweep along the
    // jump would enter the gate, or hold the shot at the wall short of x = 5.
    runner->GetTransform()->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    shot->GetTransform()->SetPosition(Vector3(5.0f, 10.0f, 0.0f));
    Steps(3);
    EXPECT_TRUE(gateLog->events.empty());
    EXPECT_TRUE(shotLog->events.empty());
    EXPECT_NEAR(shot->GetTransform()->Position().x, 5.0f, 1e-4f);

    // The same runner placed inside the gate is seen: the quiet above is the teleport's doing.
    runner->GetTransform()->SetPosition(Vector3(0.0f));
    Steps(1);
    EXPECT_EQ(gateLog->events, std::vector<std::string>{"TriggerEnter:Runner"});
}

enum class Leave
{
    DEACTIVATE,
    DISABLE_COLLIDER,
    DESTROY,
};

std::string LeaveName(const ::testing::TestParamInfo<Leave>& info)
{
    // Indexed by the enumerator's value, so the names must keep the order of Leave, and a new
    // enumerator needs a name here or the lookup runs past the end.
    static const char* const NAMES[] = {"Deactivate", "DisableCollider", "Destroy"};
    return NAMES[static_cast<int>(info.param)];
}

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leave>
{
};

TEST_P(TriggerLeaveTest, ATriggerThatLeavesTheWorldSendsNoExitAndEntersAgainOnReturn)
{
    GameObject* wall = Wall("Wall", Vector3(0.0f), Vector3(1.0f));
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* volume = Object("Volume", Vector3(0.5f, 0.0f, 0.0f));
    SphereCollider* sphere = AddSphere(volume, 0.5f, true);
    auto* volumeLog = volume->AddComponent<ContactLog>();
    Steps(1);
    ASSERT_EQ(wallLog->events, std::vector<std::string>{"TriggerEnter:Volume"});

    switch (GetParam())
    {
    case Leave::DEACTIVATE:
        volume->SetActive(false);
        break;
    case Leave::DISABLE_COLLIDER:
        sphere->SetEnabled(false);
        break;
    case Leave::DESTROY:
        DestroyImmediate(volume);
        // The log was destroyed with its object, so the pointer is cleared to keep the check below
        // from reading freed memory.
        volumeLog = nullptr;
        break;
    }
    // Several steps, so that an exit sent late would be caught as well.
    Steps(3);
    EXPECT_EQ(wallLog->events, std::vector<std::string>{"TriggerEnter:Volume"});
    if (volumeLog)
    {
        EXPECT_EQ(volumeLog->CountKind("TriggerExit"), 0);
    }
    if (GetParam() == Leave::DESTROY)
        return;

    if (GetParam() == Leave::DEACTIVATE)
        volume->SetActive(true);
    else
        sphere->SetEnabled(true);
    // The volume returns to the place it left. The earlier overlap must have been forgotten, so
    // the wall gets a second enter rather than a stay, still with no exit in between.
    Steps(1);
    EXPECT_EQ(wallLog->Count("TriggerEnter:Volume"), 2);
    EXPECT_EQ(wallLog->CountKind("TriggerExit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(Leave::DEACTIVATE, Leave::DISABLE_COLLIDER, Leave::DESTROY),
                         LeaveName);

TEST_F(TriggerTest, AHandlerDeactivatingAnObjectSkipsThatObjectsLaterEventsInTheSameDelivery)
{
    GameObject* wall = Wall("Wall", Vector3(0.0f), Vector3(1.0f));
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* first = Object("First", Vector3(5.0f, 0.0f, 0.0f));
    AddSphere(first, 0.5f, true);
    auto* firstLog = first->AddComponent<ContactLog>();
    GameObject* second = Object("Second", Vector3(-5.0f, 0.0f, 0.0f));
    AddSphere(second, 0.5f, true);
    auto* secondLog = second->AddComponent<ContactLog>();
    // Whichever trigger the wall hears about first, it deactivates the other one.
    wallLog->onEvent = [&](const std::string&, Collider* other)
    { (other->GetGameObject() == first ? second : first)->SetActive(false); };
    Steps(1);

    // Both triggers reach the wall in the same step, 0.6 from its centre with a touching distance
    // of 1.0. They are 1.2 apart, more than their two radii together, so they don't touch each
    // other and each can hear only of the wall.
    first->GetTransform()->SetPosition(Vector3(0.6f, 0.0f, 0.0f));
    second->GetTransform()->SetPosition(Vector3(-0.6f, 0.0f, 0.0f));
    Steps(1);

    ASSERT_EQ(wallLog->events.size(), 1u);
    // The order of delivery is left open, so the roles are taken from what the wall recorded.
    const bool firstHeard = wallLog->events[0] == "TriggerEnter:First";
    ContactLog* heard = firstHeard ? firstLog : secondLog;
    ContactLog* skipped = firstHeard ? secondLog : firstLog;
    EXPECT_EQ(heard->events, std::vector<std::string>{"TriggerEnter:Wall"});
    EXPECT_TRUE(skipped->events.empty());
}

TEST_F(TriggerTest, NotificationsReachTheColliderAndBodyObjectsAndOnlyLiveListenersOfTheHook)
{
    GameObject* carrier = Object("Carrier", Vector3(0.0f));
    // The body is on the carrier, while the only collider is on its child, the hull. This
    // separates the object that owns the shape from the object that owns the body.
    Rigidbody* body = AddBody(carrier, true);
    auto* carrierLog = carrier->AddComponent<ContactLog>();
    auto* collisionOnly = carrier->AddComponent<CollisionOnly>();
    GameObject* hull = Object("Hull", Vector3(0.0f));
    hull->GetTransform()->SetParent(carrier->GetTransform());
    AddSphere(hull, 0.5f, true);
    auto* hullLog = hull->AddComponent<ContactLog>();
    // A second log on the same object, switched off, shows that listening is decided for each
    // component and not for the object as a whole.
    auto* disabledLog = hull->AddComponent<ContactLog>();
    disabledLog->SetEnabled(false);

    GameObject* wall = Wall("Wall", Vector3(0.8f, 0.0f, 0.0f), Vector3(1.0f));
    auto* wallLog = wall->AddComponent<ContactLog>();
    Rigidbody* reportedBody = nullptr;
    wallLog->onEvent = [&](const std::string&, Collider* other)
    { reportedBody = other->AttachedRigidbody(); };
    Steps(1);

    const std::vector<std::string> enterWall{"TriggerEnter:Wall"};
    // One contact is told to both the collider's object and the body's object. The wall sees the
    // other side as the collider's object, Hull, and gets from that collider to the carrier's
    // body.
    EXPECT_EQ(hullLog->events, enterWall);
    EXPECT_EQ(carrierLog->events, enterWall);
    EXPECT_EQ(wallLog->events, std::vector<std::string>{"TriggerEnter:Hull"});
    EXPECT_EQ(reportedBody, body);
    EXPECT_TRUE(disabledLog->events.empty());
    EXPECT_EQ(collisionOnly->calls, 0);
}

} // namespace
